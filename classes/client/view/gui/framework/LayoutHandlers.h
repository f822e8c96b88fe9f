#pragma once

namespace sg2d
{
class SGObject;
}

// Declares, in the body of a class whose row of the layout class table says "binding typed", a public handler per
// callback of the row (the callback's name capitalised, as TLayoutBinding<CName>::Resolve answers it) and a private
// runner the handlers run their commands through (m_buttonCommand). Written once where the class's private part
// begins, from its folder's generated LayoutHandlers.h; a callback added to the row then needs only its handler's
// definition.
#define LAYOUT_HANDLERS(cls) LAYOUT_HANDLERS_##cls
