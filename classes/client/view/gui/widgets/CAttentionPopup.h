#pragma once

#include "classes/client/view/gui/widgets/TMessagePopup.h"

// The one-button attention popup over a CCustomButton.
class CAttentionPopup : public TMessagePopup<CAttentionPopup, CCustomButton>
{
public:
    static constexpr TMessagePopupLayout kLayout = {"tituloLbl", "aceptarBtn", "textLbl", "onPlay"};
};
