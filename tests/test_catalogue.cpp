// The block and item catalogue: names in both languages and the predicates.
#include <gtest/gtest.h>

#include <string>

#include "core/catalogue.h"
#include "core/state.h"

namespace {

// The first value no block or item has.
uint8_t FirstUnassignedValue()
{
    for (int v = 0; v < 256; v++)
        if (!IsAssignedValue(static_cast<uint8_t>(v))) return static_cast<uint8_t>(v);
    return 0;
}

std::string NameIn(uint8_t lang, uint8_t id, uint8_t options)
{
    uint8_t saved = Lang;
    SetLanguage(lang);
    char text[100];
    memset(text, 'x', sizeof text);
    GetStringFromID(_WORLD{id, options}, text);
    SetLanguage(saved);
    return text;
}

}  // namespace

// Italian when Lang is 1, English for any other value; the empty string
// for what has no name. Every name, in both languages, is the block table's
// (tests/test_blocks.cpp checks the table's names themselves).
TEST(Catalogue, NamesInTheCurrentLanguage)
{
    const struct {
        uint8_t id, options;
        const char* english;
        const char* italian;
    } spots[] = {
        {ID_COBBLE, 0, "Cobble", "Ciottolo"},
        {ID_GOLD_ORE, 1, "Gold ore", "Minerale d'oro"},
        {ID_SILVER_INGOT, 0, "Silver ingot", "Lingotto d'argento"},
        {ID_CHEST_NORTH, 3, "", ""}, // a chest's other facings have no name
        {ID_BRICKS, SILVER_BRICKS, "Silver bricks", "Mattoni d'argento"},
        {ID_BRICKS, BrickKinds, "", ""},
        {ID_AIR, 0, "", ""},
        {FirstUnassignedValue(), 0, "", ""},
    };
    for (const auto& e : spots) {
        SCOPED_TRACE("id " + std::to_string(e.id) + " options " + std::to_string(e.options));
        EXPECT_EQ(NameIn(2, e.id, e.options), e.english);
        EXPECT_EQ(NameIn(0, e.id, e.options), e.english); // any value but 1 is English
        EXPECT_EQ(NameIn(1, e.id, e.options), e.italian);
    }
    for (int v = 0; v < 256; v++)
        for (uint8_t options : {0, 1, 2, 3, 4, 5, 6, 255}) {
            const uint8_t id = static_cast<uint8_t>(v);
            const char* en = BlockName(id, options, false);
            const char* it = BlockName(id, options, true);
            ASSERT_EQ(NameIn(2, id, options), en == nullptr ? "" : en) << v << "/" << int(options);
            ASSERT_EQ(NameIn(1, id, options), it == nullptr ? "" : it) << v << "/" << int(options);
        }
}

TEST(Catalogue, EveryNameFitsTheCallersBuffer)
{
    for (int id = 0; id < 256; id++)
        for (uint8_t lang : {1, 2})
            for (uint8_t options : {0, 1, 2, 3, 4, 5})
                EXPECT_LT(NameIn(lang, static_cast<uint8_t>(id), options).size(), 23u);
}

// The predicates answer from the table's columns: a tool is of one class
// and held, never placed; the one thin block is the torch.
TEST(Catalogue, PredicatesAnswerFromTheTable)
{
    for (int i = 0; i < 256; i++) {
        const uint8_t id = static_cast<uint8_t>(i);
        const BlockRow& row = Blocks[id];
        SCOPED_TRACE(i);
        EXPECT_EQ(IsAnItem(id), row.Item);
        EXPECT_EQ(IsASword(id), row.Tool == TOOL_CLASS_SWORD ? 1 : 0);
        EXPECT_EQ(IsAPickaxe(id), row.Tool == TOOL_CLASS_PICKAXE ? 1 : 0);
        EXPECT_EQ(IsAnAxe(id), row.Tool == TOOL_CLASS_AXE ? 1 : 0);
        EXPECT_LE(IsASword(id) + IsAPickaxe(id) + IsAnAxe(id), 1);
        if (IsASword(id) || IsAPickaxe(id) || IsAnAxe(id)) {
            EXPECT_EQ(IsAnItem(id), 1);
        }
        EXPECT_EQ(IsBlockTransparent(id), row.SeeThrough);
        EXPECT_EQ(IsBlockNonCube(id), row.NonCube);
        EXPECT_EQ(IsBlockNonCube(id) != 0, DrawnAsTorch(id));
    }
}
