/*
 * Describes the demo's three screens as table rows: the layer class, the compiled layout file and
 * the nodes each layout names, with their types. Register hands them to the layout class table,
 * which has to happen before the layouts are read or compiled. The node names must agree with
 * those the layer classes bind.
 */
#include "tests/demo/registry/CDemoLayoutClasses.h"

#include "extensions/SGBReader/SGBFormat.h"

std::vector<TLayoutClassRow> CDemoLayoutClasses::Rows(const std::string& strLayoutDir)
{
    // Makes sure of one slash before the file name: "demo" becomes "demo/" and "demo/" stays as it
    // is. An empty folder stays empty, so the path remains relative instead of starting at the
    // root; testing for that first also keeps back() off an empty string.
    const std::string strDir = strLayoutDir.empty() || strLayoutDir.back() == '/' ? strLayoutDir : strLayoutDir + "/";
    return {
        // The demo's screen: a title, a button that closes it, and its slide-in flourish.
        {"demoScreen",
         "CDemoScreenLayer",
         "",
         "SGLayer",
         strDir + "demoScreen.sgbi",
         {{"tituloLbl", "SGLabelBMFont"}, {"cerrarBtn", "SGControlButton"}, {"escaparate", "SGNode"}},
         {"onCerrar"},
         {{"soundEvent", sg2d::extension::kSGBPropTypeString}},
         {"entrada"}},
        // The demo's effects screen.
        {"demoEffects",
         "CDemoEffectsLayer",
         "",
         "SGLayer",
         strDir + "demoEffects.sgbi",
         {{"fondo", "tileableSprite"},
          {"paquete", "tearableNode"},
          {"grafica", "SGNode"},
          {"foil", "FoilNode"},
          {"sombraLbl", "shadowLabel"},
          {"chinoLbl", "shadowLabel"},
          {"enlaceLbl", "shadowLabel"},
          {"nickLbl", "shadowLabel"}}},
        // The demo's widgets: two tabs over a list and a form.
        {"demoWidgets",
         "CDemoWidgetsLayer",
         "",
         "SGLayer",
         strDir + "demoWidgets.sgbi",
         {{"header", "SGNode"},
          {"tabs", "tabsContainer"},
          {"list", "VList"},
          {"form", "scissorNode"},
          {"nameInput", "SGNode"},
          {"checkBox", "SGNode"},
          {"badge", "SGNode"},
          {"plusBtn", "customButton"},
          {"popupBtn", "customButton"}}},
    };
}

void CDemoLayoutClasses::Register(const std::string& strLayoutDir)
{
    CLayoutClassTable::AddExecutableRows(Rows(strLayoutDir));
}
