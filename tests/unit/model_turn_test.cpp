// The turn report: its exact bytes, its layout on small and huge boards, the file, the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/rules.h"
#include "model_fixture.h"
#include "screen/pcx.h"
#include "screen/text.h"

using namespace modeltest;

namespace {

class Turn : public board {
protected:
    // The board of the worked example: Germany's report lists Ukraine in combat.
    void workedexample()
    {
        put(9, 25); // German infantry, armor and five-infantry in Germany
        put(10, 25);
        put(49, 25);
        put(11, 29); // German fighter and Russian infantry in Ukraine
        put(25, 29);
        put(13, 152); // German sub in Baltic Sea SZ
        put(42, 16);  // German marker and Russian infantry in Karelia
        put(25, 16);
    }

    static std::string report(int nation)
    {
        nationup = nation;
        evaluateownership();
        calculatemoney();
        createturn();
        EXPECT_EQ(nationup, nation);
        EXPECT_EQ(areain, 201);
        return turnfiletext();
    }

    // The file form of lines given without their padding.
    static std::string filelines(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& l : lines)
            out += l + std::string(39 - l.size(), ' ') + "\r\n";
        return out;
    }

    // The report cut into its lines, padding removed, each checked for width and CR LF.
    static std::vector<std::string> lines(const std::string& file)
    {
        std::vector<std::string> out;
        EXPECT_EQ(file.size() % 41, 0u);
        for (std::size_t at = 0; at + 41 <= file.size(); at += 41) {
            EXPECT_EQ(file.substr(at + 39, 2), "\r\n") << "line " << out.size();
            std::string l = file.substr(at, 39);
            l.erase(l.find_last_not_of(' ') + 1);
            out.push_back(l);
        }
        return out;
    }
};

} // namespace

TEST_F(Turn, WorkedExampleByteForByte)
{
    workedexample();
    const std::string file = report(2);
    const std::string expected = filelines({"Germany update",
                                            "",
                                            "Areas in combat",
                                            "",
                                            "Ukraine",
                                            "  Germany",
                                            "      1 fighter",
                                            "  Russia",
                                            "      1 infantry",
                                            "",
                                            "Areas not in combat",
                                            "",
                                            "  Germany",
                                            "      6 infantry",
                                            "      1 armor",
                                            "  Baltic Sea SZ",
                                            "      1 sub",
                                            "",
                                            "",
                                            "Areas controlled",
                                            "",
                                            "  Karelia",
                                            "  West Europe",
                                            "  Germany",
                                            "  East Europe",
                                            "  Finland",
                                            "  Ukraine",
                                            "  Algeria",
                                            "  Libya",
                                            "  South Europe",
                                            "",
                                            "",
                                            "Germany IPC update",
                                            "",
                                            "     35 IPC on the board",
                                            "",
                                            "",
                                            "",
                                            ""});
    EXPECT_EQ(file.size(), 1599u);
    EXPECT_EQ(file, expected);
    EXPECT_EQ(turntext[39][0], '&');
    EXPECT_EQ(turntext[38][39], '\n');
}

TEST_F(Turn, RussiaInTheWorkedExample)
{
    workedexample();
    const std::vector<std::string> l = lines(report(4));
    const std::vector<std::string> head(l.begin(), l.begin() + 16);
    EXPECT_EQ(head,
              (std::vector<std::string>{"Russia update", "", "Areas in combat", "", "Karelia", "  Russia",
                                        "      1 infantry", "Ukraine", "  Germany", "      1 fighter",
                                        "  Russia", "      1 infantry", "", "Areas not in combat", "", ""}));
    EXPECT_EQ(l[16], "");
    EXPECT_EQ(l[17], "Areas controlled");
    EXPECT_EQ(std::vector<std::string>(l.begin() + 19, l.begin() + 26),
              (std::vector<std::string>{"  Caucasus", "  Russia", "  Kazakh", "  Evenki", "  Novosibirsk",
                                        "  Yakut", "  Sov Far East"}));
    EXPECT_EQ(l[28], "Russia IPC update");
    EXPECT_EQ(l[30], "     21 IPC on the board");
    EXPECT_EQ(l.size(), 35u);
}

TEST_F(Turn, EmptyBoardReportForJapan)
{
    const std::vector<std::string> l = lines(report(3));
    ASSERT_EQ(l.size(), 32u);
    EXPECT_EQ(l[0], "Japan update");
    EXPECT_EQ(l[2], "Areas in combat");
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(l[5], "Areas not in combat");
    EXPECT_EQ(l[9], "Areas controlled");
    EXPECT_EQ(l[11], "  Japan");
    EXPECT_EQ(l[22], "  Solomons");
    EXPECT_EQ(l[25], "Japan IPC update");
    EXPECT_EQ(l[27], "     25 IPC on the board");
    for (int i : {1, 3, 4, 6, 7, 8, 10, 23, 24, 26, 28, 29, 30, 31})
        EXPECT_EQ(l[i], "") << "line " << i;
}

TEST_F(Turn, IncomesOfTheEmptyBoardInEveryReport)
{
    const char* want[] = {"", "     30", "     32", "     25", "     24", "     36"};
    for (int n = 1; n <= 5; ++n) {
        const std::vector<std::string> l = lines(report(n));
        const std::string income = l[l.size() - 5];
        EXPECT_EQ(income, std::string(want[n]) + " IPC on the board") << n;
    }
}

TEST_F(Turn, CountsNamelessAreasAndPiecesOffThePicture)
{
    for (int i = 0; i < 12; ++i)
        put(1, 32);   // a count of 12
    put(53, 150);     // a five-armor marker alone: 5 armor
    put(2, 128);      // on a border line: an area without a name, a line of two spaces
    putat(3, -4, 10); // off the picture: in no area, so in no list
    const std::vector<std::string> l = lines(report(1));
    EXPECT_EQ(std::vector<std::string>(l.begin() + 5, l.begin() + 13),
              (std::vector<std::string>{"Areas not in combat", "", "  UK", "     12 infantry", "",
                                        "      1 armor", "  UK SZ", "      5 armor"}));
    EXPECT_EQ(l[13], "");
    EXPECT_EQ(l[14], "");
    EXPECT_EQ(l[15], "Areas controlled");
}

// The largest reports a full board can give still fit the table whole.
TEST_F(Turn, AFullBoardReportIsNeverCut)
{
    // Every area but 128 holds a piece of every nation: 200 areas in combat, 11 lines each.
    for (int a = 0; a <= 200; ++a)
        if (a != 128)
            for (int n = 1; n <= 5; ++n)
                put((n - 1) * 8 + 1 + a % 8, a);
    ASSERT_EQ(nextslot, 1000);
    const std::vector<std::string> l = lines(report(1));
    ASSERT_EQ(l.size(), 2237u);
    EXPECT_EQ(l[4], areaname[0]);
    EXPECT_EQ(l[5], "  UK");
    EXPECT_EQ(l[6], "      1 infantry");
    EXPECT_EQ(l[2202], "  US"); // the last area, 200
    EXPECT_EQ(l[2203], "      1 infantry");
    EXPECT_EQ(l[2205], "Areas not in combat");
    EXPECT_EQ(l[2209], "Areas controlled");
    EXPECT_EQ(l[2230], "UK IPC update");
    EXPECT_EQ(l[2232], "     30 IPC on the board");
    EXPECT_EQ(turntext[2237][0], '&');
}

TEST_F(Turn, SavedThroughTheDialog)
{
    scratchfolder here;
    workedexample();
    ASSERT_TRUE(scriptload("key 2\ntype de.txt\nkey enter\nkey enter\n"));
    outputturn();
    EXPECT_EQ(scriptpending(), 0) << "the last Enter closes the message box";
    EXPECT_STREQ(filename, "de.txt");
    EXPECT_EQ(readfile("de.txt").size(), 1599u);
    EXPECT_EQ(readfile("de.txt"), turnfiletext());
    EXPECT_EQ(input, 0);
}

TEST_F(Turn, DialogClosesOnOtherKeysAndEscWritesNothing)
{
    scratchfolder here;
    // Keypad 1 and Esc choose no nation: no report is built.
    for (const char* keys : {"key 0x4f 0x31\n", "key esc\n", "key f5\n"}) {
        turntext[0][0] = '#';
        ASSERT_TRUE(scriptload(keys));
        outputturn();
        EXPECT_EQ(turntext[0][0], '#') << keys;
    }
    // 3 builds Japan's report; Esc at the prompt writes nothing.
    ASSERT_TRUE(scriptload("key 3\ntype jp.txt\nkey esc\n"));
    outputturn();
    EXPECT_EQ(std::string(turntext[0], 12), "Japan update");
    EXPECT_EQ(scriptpending(), 0);
    EXPECT_EQ(here.entries(), "");
}

TEST_F(Turn, AReportThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    scratchfolder here;
    writefile("turn.txt", "earlier report");
    std::filesystem::create_directory("turn.dir");
    nationup = 3;
    calculatemoney();
    createturn();
    for (const char* name : {"turn.dir", "nodir/turn.txt"}) {
        ASSERT_TRUE(scriptload("key enter\n"));
        setfilename(name);
        saveturn();
        EXPECT_STREQ(text, "Turn could not be saved.") << name;
    }
    EXPECT_EQ(readfile("turn.txt"), "earlier report");
    ASSERT_TRUE(scriptload("key enter\n"));
    setfilename("turn.txt");
    saveturn();
    EXPECT_STREQ(text, "Turn has been saved.");
    EXPECT_EQ(readfile("turn.txt").size(), 32u * 41);
    EXPECT_EQ(here.entries(), "turn.dir turn.txt");
}

// On the data set's own area-index picture the worked example gives the same bytes.
TEST_F(Turn, WorkedExampleOnTheRealAreaIndexPicture)
{
    workedexample();
    // The fixture's points of the pieces, read before the real picture replaces it.
    std::vector<int> areas;
    for (int i = 0; i < nextslot; ++i)
        areas.push_back(borders[spritey[i] * 320 + spritex[i]]);
    const std::string onfixture = report(2);

    if (!loaddataborders())
        GTEST_SKIP() << "no data set built";

    // Each piece moves to the first point of its area in the real picture.
    for (int i = 0; i < nextslot; ++i) {
        const int a = areas[i];
        const uint8_t* p = nullptr;
        for (int q = 0; q < screenbytes && !p; ++q)
            if (borders[q] == a)
                p = borders + q;
        ASSERT_NE(p, nullptr) << "area " << a;
        spritex[i] = int16_t((p - borders) % 320);
        spritey[i] = int16_t((p - borders) / 320);
    }
    EXPECT_EQ(report(2), onfixture);
}
