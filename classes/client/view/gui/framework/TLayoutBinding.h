#pragma once

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "extensions/SGBReader/SGBSelectorResolver.h"

#include <type_traits>
#include <utility>

// The typed binding of a class whose row of the layout class table says "binding typed", generated into its
// folder's LayoutBindings.h: TMembers holds a slot per member of the row, Bind claims a member into its slot (as
// WidgetBinding::Bind does), and Resolve answers each callback of the row with the class's handler of the same name
// capitalised. A designated list of the members that leaves one out or names one the row lacks does not compile,
// nor does a class without one of the handlers.
template <class T> struct TLayoutBinding;

// A slot that stores a node of class TField its own way, handed out by a part that keeps its nodes itself (the tab
// bar and pages of CScreenTabs), so that it can fill a member of a typed binding as a field of that class would.
template <class TField> struct TFieldSlot
{
    WidgetBinding::TSlot slot;
};

// A member's slot, filled from a field of the class: the field's class and the member's layout class must be related
// (one derives from the other), or no node the layout gives could ever land in the field. It has no default, so every
// member of the row must be given one.
template <class TMemberClass> class TLayoutSlot
{
public:
    template <class TField>
    TLayoutSlot(TField*& pField) // NOLINT(google-explicit-constructor): a designated list names the fields themselves
        : m_slot(WidgetBinding::Slot(pField))
    {
        static_assert(std::is_base_of_v<TMemberClass, TField> || std::is_base_of_v<TField, TMemberClass>,
                      "the field cannot hold a node of the member's layout class");
    }

    template <class TField>
    TLayoutSlot(TFieldSlot<TField> slot) // NOLINT(google-explicit-constructor): as a field is given
        : m_slot(std::move(slot.slot))
    {
        static_assert(std::is_base_of_v<TMemberClass, TField> || std::is_base_of_v<TField, TMemberClass>,
                      "the field cannot hold a node of the member's layout class");
    }

    const WidgetBinding::TSlot& Get() const { return m_slot; }

private:
    WidgetBinding::TSlot m_slot;
};
