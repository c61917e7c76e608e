// scripted_kxplay.cpp: kxplay as its users run it: the whole board on a script, judged by exit code.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct kxplayrun {
    int code = -1;      // exit code, -1 when it did not exit normally
    std::string errors; // what it printed on stderr
};

struct scriptedkxplay : ::testing::Test {
    std::string dir;

    void SetUp() override
    {
        char pattern[] = "/tmp/kxplayXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    static std::string quote(const std::string& s)
    {
        std::string q = "'";
        q += s;
        q += '\'';
        return q;
    }

    // Run kxplay in the data set's folder with ARGUMENTS (already quoted).
    kxplayrun run(const std::string& arguments) const
    {
        std::string command = "cd '" KX_DATA_DIR "' && '" KX_KXPLAY "' " + arguments +
                              " </dev/null >/dev/null 2>'" + path("stderr") + "'";
        int status = std::system(command.c_str());
        kxplayrun r;
        if (status != -1 && WIFEXITED(status))
            r.code = WEXITSTATUS(status);
        std::ifstream in(path("stderr"));
        std::stringstream text;
        text << in.rdbuf();
        r.errors = text.str();
        return r;
    }

    kxplayrun play(const std::string& script) const
    {
        std::ofstream(path("script")) << script;
        return run(quote(path("script")));
    }

    // Width and height of a PNG, 0 0 when it cannot be read.
    static std::pair<unsigned, unsigned> pngsize(const std::string& file)
    {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (!f)
            return {0, 0};
        unsigned char header[24] = {};
        size_t n = std::fread(header, 1, sizeof header, f);
        std::fclose(f);
        if (n != sizeof header || png_sig_cmp(header, 0, 8) != 0)
            return {0, 0};
        auto big = [&](int at) {
            return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 |
                   unsigned(header[at + 2]) << 8 | header[at + 3];
        };
        return {big(16), big(20)};
    }
};

TEST_F(scriptedkxplay, WithoutAScriptItPrintsItsUsage)
{
    for (const char* arguments : {"", "a b"}) {
        kxplayrun r = run(arguments);
        EXPECT_EQ(r.code, 2) << arguments;
        EXPECT_EQ(r.errors.rfind("usage: kxplay SCRIPT\n", 0), 0u) << r.errors;
    }
    for (const char* asked : {"-h", "--help"}) { // asked for: on standard output, and no fault
        kxplayrun r = run(asked);
        EXPECT_EQ(r.code, 0) << asked;
        EXPECT_EQ(r.errors, "") << asked;
    }
}

TEST_F(scriptedkxplay, ScriptThatCannotBeReadEndsWithFour)
{
    kxplayrun r = run(quote(path("none")));
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.errors, "kxplay: cannot read " + path("none") + ": No such file or directory\n");

    // A bad line is found before the board runs: the shot before it is never taken.
    r = play("shot " + path("early.png") + "\nkey enter\nkey esc\nkey y\nkey nothing\n");
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.errors, "kxplay: line 5: unknown key name \"nothing\"\n");
    EXPECT_NE(access(path("early.png").c_str(), F_OK), 0);
}

TEST_F(scriptedkxplay, BoardThatQuitsEndsWithZeroAndItsShotsTaken)
{
    // The first poll is start-up's read of the mouse; the second is the title page's wait.
    // The title's wait polls the mouse once more after Enter, and the board is on its map
    // a few polls later.
    kxplayrun r = play("wait 1\nshot " + path("title.png") + "\nkey enter\nwait 5\nshot " +
                       path("board.png") + "\nkey esc\nkey y\n");
    EXPECT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(pngsize(path("title.png")), std::make_pair(640u, 480u));
    EXPECT_EQ(pngsize(path("board.png")), std::make_pair(320u, 200u));
}

TEST_F(scriptedkxplay, BoardStillRunningAfterTheScriptEndsWithThree)
{
    kxplayrun r = play("key enter\n");
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.errors, "kxplay: script ended\n");
}

TEST_F(scriptedkxplay, LineTheBoardNeverTakesEndsWithFourNamingIt)
{
    // The load prompt reads only the keyboard: a press made while it waits (the wait lets the
    // board reach it) is never seen, so no key can follow it.
    kxplayrun r = play("key enter\nkey l\nwait 100\ndown\n# the key that would end the prompt\nkey esc\n");
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.errors, "kxplay: line 6 (key esc) could not be taken in 1000000 polls: "
                        "the board did not read the mouse after line 4\n");
}

// The script is read as it runs, a line at a time: from a pipe it is taken as it is written
// (a bad line ends the run when it is reached, the lines before it played), and a source
// with no end of line (/dev/zero) is refused at its first line, in bounded memory.
TEST_F(scriptedkxplay, AScriptIsReadAsItRuns)
{
    kxplayrun r = run("/dev/zero");
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.errors, "kxplay: line 1: longer than 4096 characters\n");

    auto piped = [&](const std::string& writer) {
        const std::string command = "cd '" KX_DATA_DIR "' && (" + writer +
                                    ") | '" KX_KXPLAY "' /dev/stdin >/dev/null 2>'" + path("stderr") + "'";
        const int status = std::system(command.c_str());
        kxplayrun got;
        got.code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(path("stderr"));
        std::stringstream text;
        text << in.rdbuf();
        got.errors = text.str();
        return got;
    };
    r = piped("printf 'key enter\\nshot " + path("piped.png") +
              "\\n'; sleep 0.3; printf 'key esc\\nkey y\\n'");
    EXPECT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(pngsize(path("piped.png")), std::make_pair(320u, 200u));
    r = piped("printf 'key enter\\nshot " + path("before.png") + "\\nkey nothing\\n'");
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.errors, "kxplay: line 3: unknown key name \"nothing\"\n");
    EXPECT_EQ(pngsize(path("before.png")), std::make_pair(320u, 200u));
}

} // namespace
