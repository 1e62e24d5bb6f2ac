// A world's card (MondoN.info): its lines read and written, what a Save
// puts in it, the card a world saved before cards gets on its first load,
// and what the slot screen shows of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "app/menus.h"
#include "app/session.h"
#include "core/state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "save/worldcard.h"
#include "tests/harness.h"
#include "tests/save_fixture.h"
#include "worldgen/newgame.h"

namespace {

TEST(WorldCardFile, ReadsWhatItWritesAndRefusesWhatIsNotACard)
{
    WorldCard card{};
    snprintf(card.Name, sizeof card.Name, "%s", "Citt\xC3\xA0 di rame");
    card.Seed = -12345;
    card.Created = 1700000000;
    card.LastPlayed = 1800000000;
    card.PlaySeconds = 3723;
    card.GeneratorVersion = 3;
    char text[512];
    const int length = FormatWorldCard(card, text, sizeof text);
    WorldCard back{};
    ASSERT_TRUE(ParseWorldCard(text, length, back)) << text;
    EXPECT_STREQ(back.Name, card.Name);
    EXPECT_EQ(back.Seed, card.Seed);
    EXPECT_EQ(back.Created, card.Created);
    EXPECT_EQ(back.LastPlayed, card.LastPlayed);
    EXPECT_EQ(back.PlaySeconds, card.PlaySeconds);
    EXPECT_EQ(back.GeneratorVersion, card.GeneratorVersion);

    struct Case {
        const char* what;
        const char* text;
        bool read;
    } const cases[] = {
        {"the seed alone: the first generator, no name", "seed=42\n", true},
        {"comments, blank lines, keys of a later game, no last newline", "# mine\n\nshape=round\nseed=42", true},
        {"lines ended as on another system", "name=Casa\r\nseed=42\r\n", true},
        {"no seed", "name=Casa\ncreated=1\n", false},
        {"a seed that is not a number", "seed=forty\n", false},
        {"a seed past 32 bits", "seed=4294967296\n", false},
        {"a time before 1970", "seed=1\ncreated=-5\n", false},
        {"generator 0", "seed=1\ngenerator=0\n", false},
        {"a name of 33 bytes", "seed=1\nname=123456789012345678901234567890123\n", false},
        {"a control character in the name", "seed=1\nname=a\tb\n", false},
        {"a name cut inside a character", "seed=1\nname=Citt\xC3\n", false},
        {"a line too long to be one", "seed=1\nnote=" "0123456789012345678901234567890123456789012345678901234567890123456789"
                                      "0123456789012345678901234567890123456789012345678901234567890123456789\n",
         false},
    };
    for (const Case& c : cases) {
        WorldCard read{};
        read.GeneratorVersion = 99;
        EXPECT_EQ(ParseWorldCard(c.text, static_cast<int>(strlen(c.text)), read), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(read.Seed, 42) << c.what;
            EXPECT_EQ(read.GeneratorVersion, 1u) << c.what;
        }
    }
    WorldCard named{};
    ASSERT_TRUE(ParseWorldCard("name=Casa\r\nseed=42\r\n", 20, named));
    EXPECT_STREQ(named.Name, "Casa");
}

class WorldCardFlow : public SaveTest {
protected:
    std::string Card() const
    {
        const std::vector<uint8_t> bytes = ReadFileBytes(dir_.File("Mondo1.info"));
        return std::string(bytes.begin(), bytes.end());
    }
    void SaveFromThePauseMenu()
    {
        Tap(KEY_ESCAPE, 200);
        ASSERT_EQ(State, STATE_PAUSE);
        Tap(KEY_DOWN, 200);
        Tap(KEY_RETURN, 200); // Save
        ASSERT_EQ(State, STATE_PAUSE);
    }
    // From the pause menu: "Quit without saving", then Play.
    void BackToTheSlots()
    {
        Tap(KEY_DOWN, 200);
        Tap(KEY_RETURN, 200);
        ASSERT_EQ(State, STATE_START_MENU);
        Tap(KEY_RETURN, 200);
        ASSERT_EQ(State, STATE_WORLD_SLOTS);
    }
};

// A new world's first Save writes its card: the seed, made and saved when,
// the play since it was made, the generator; the slot screen then shows
// the line for the slot highlighted, and a name once the card has one.
TEST_F(WorldCardFlow, ASaveWritesTheCardAndTheSlotScreenShowsIt)
{
    NewWorldFromTheStartMenu(1700000000);
    if (HasFatalFailure()) return;
    FramesFor(3000);
    headless::SetCalendarTime(1700000600);
    SaveFromThePauseMenu();
    const std::string written = Card();
    EXPECT_EQ(written.substr(0, 64), "name=\nseed=1700000000\ncreated=1700000000\nlast_played=1700000600\n");
    EXPECT_NE(written.find("\ngenerator=" + std::to_string(WorldGeneratorVersion) + "\n"), std::string::npos);
    WorldCard card{};
    ASSERT_TRUE(ReadWorldCard(1, card));
    EXPECT_GE(card.PlaySeconds, 3u) << written; // the play, and the pause before the Save
    EXPECT_LE(card.PlaySeconds, 4u) << written;

    BackToTheSlots();
    SetLanguage(2);
    Frame();
    char line[120];
    FormatCardLine(CardInPlay, line, sizeof line);
    EXPECT_EQ(std::string(line).rfind("Seed 1700000000  \xC2\xB7  0 min 0", 0), 0u) << line;
    EXPECT_NE(std::string(line).find("/11/2023 "), std::string::npos) << line;
    EXPECT_TRUE(HasText(line));
    EXPECT_TRUE(HasText("World1"));

    WriteFileBytes(dir_.File("Mondo1.info"), Bytes("name=Casa\nseed=1700000000\n"));
    Frame();
    EXPECT_TRUE(HasText("Casa"));
    EXPECT_FALSE(HasText("World1"));
    Tap(KEY_DOWN, 200); // an empty slot: no line
    EXPECT_FALSE(HasText("Seed "));
}

// A world saved before cards gets one from its seed file on its first
// load; the card follows the seed file (a lost one: the time of the load).
TEST_F(WorldCardFlow, AWorldWithoutACardGetsOneFromItsSeedFile)
{
    NewWorldFromTheStartMenu(1600000000);
    if (HasFatalFailure()) return;
    SaveFromThePauseMenu();
    ASSERT_EQ(unlink(dir_.File("Mondo1.info").c_str()), 0); // as before cards
    BackToTheSlots();
    Frame();
    EXPECT_FALSE(HasText("Seme ")) << "no card yet, no line";
    headless::SetCalendarTime(1700000000);
    Tap(KEY_RETURN, 200); // load
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Seed, 1600000000);
    EXPECT_EQ(Card(), "name=\nseed=1600000000\ncreated=1600000000\nlast_played=1700000000\nplay_time=0\ngenerator=1\n");

    SaveFromThePauseMenu();
    ASSERT_EQ(unlink(dir_.File("SemeM1.data").c_str()), 0);
    BackToTheSlots();
    headless::SetCalendarTime(1800000000);
    Tap(KEY_RETURN, 200);
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Seed, 1800000000) << "the time of the load, as without cards";
    EXPECT_EQ(Card().substr(0, 41), "name=\nseed=1800000000\ncreated=1800000000\n");
}

} // namespace
