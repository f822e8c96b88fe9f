/*
 * Checks modifier definitions: loading and saving their keys, reading the comma separated building
 * list, and reporting icons or buildings that cannot be found. The building list is text in the
 * JSON and a vector of integers in memory, so loading and saving can change its spelling. Checks
 * look up buildings in the content manager and icons in the fake graphics, so a test creates these
 * before it asks for a report.
 */
#include "classes/common/data/CModifierDef.h"

#include "classes/common/data/CBuildingDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CModifierDefTest, LoadsAndSavesItsKeys)
{
    auto pModifier = Load<CModifierDef>(R"({"ID":3001,"label":"boost","name":"##M##","desc":"##D##","prop":16,"val":5,
        "type":1,"icon":"m.png","ambit":3,"buildings":"12,15"})");
    EXPECT_EQ(pModifier->GetProp(), 16);
    EXPECT_EQ(pModifier->GetVal(), 5);
    EXPECT_EQ(pModifier->GetType(), 1);
    EXPECT_EQ(pModifier->GetAmbit(), 3);
    EXPECT_EQ(pModifier->GetBuildings(), (std::vector<int32_t>{12, 15}));
    EXPECT_TRUE(pModifier->HasBuilding(15));
    EXPECT_FALSE(pModifier->HasBuilding(13));
    EXPECT_EQ(SaveText(*pModifier), R"({"ID":3001,"label":"boost","name":"##M##","desc":"##D##","prop":16,"val":5,)"
                                    R"("type":1,"icon":"m.png","ambit":3,"buildings":"12,15"})");
    ReloadSaved(*pModifier);
    // An object with only an ID still saves its other keys with zero or empty values; label is the
    // exception and is left out when unset.
    EXPECT_EQ(SaveText(*Load<CModifierDef>(R"({"ID":2})")),
              R"({"ID":2,"name":"","desc":"","prop":0,"val":0,"type":0,"icon":"","ambit":0,"buildings":""})");
}

TEST(CModifierDefTest, BuildingListKeepsEmptyPiecesAsZero)
{
    // The empty piece between the commas becomes 0 and keeps its place, so "3,,7" is saved as
    // "3,0,7".
    auto pModifier = Load<CModifierDef>(R"({"ID":1,"buildings":"3,,7"})");
    EXPECT_EQ(pModifier->GetBuildings(), (std::vector<int32_t>{3, 0, 7}));
    EXPECT_NE(SaveText(*pModifier).find(R"("buildings":"3,0,7")"), std::string::npos);
    TJson json = Parse(R"({"ID":1,"buildings":"3,,7"})");
    // Loading again into the same object must replace the list; appending would give 6 entries.
    ASSERT_TRUE(pModifier->Load(json.get()));
    EXPECT_EQ(pModifier->GetBuildings().size(), 3u);
}

TEST(CModifierDefTest, CheckReportsMissingIconAndBuildings)
{
    CFakeGraphics graphics({"known.png"});
    CGameContentMgr content;
    AddDef<CBuildingDef>(content, R"({"ID":3})");
    // The 0 made from the empty piece is looked up like any other ID, so it gets its own line next
    // to the unknown 7.
    EXPECT_EQ(CheckText(*Load<CModifierDef>(R"({"ID":5,"icon":"lost.png","buildings":"3,,7"})")),
              "Modificador 5: El grafico lost.png no existe\n"
              "Modificador 5: la id de edificio asociado 0 no es valida\n"
              "Modificador 5: la id de edificio asociado 7 no es valida\n");
    EXPECT_EQ(CheckText(*Load<CModifierDef>(R"({"ID":6,"icon":"known.png","buildings":"3"})")), "");
    EXPECT_EQ(CheckText(*Load<CModifierDef>(R"({"ID":7})")), "");
}

TEST(CModifierDefTest, ABuildingMustBeABuildingDefinition)
{
    CGameContentMgr content;
    // ID 3 exists here, but as a modifier, so the lookup must also compare the type of the
    // definition.
    AddDef<CModifierDef>(content, R"({"ID":3})");
    EXPECT_EQ(CheckText(*Load<CModifierDef>(R"({"ID":5,"buildings":"3"})")),
              "Modificador 5: la id de edificio asociado 3 no es valida\n");
}
} // namespace
