// display.cpp: the line that says why no display could be reached, and the libraries' own
// lines caught meanwhile.
#include "platform/sdl/display.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Checks the one-line message built from the two display names, where null and empty both count as
// unset and Wayland is named first when both are set. Then checks that text written to stderr
// inside a callback comes back as a string, and that stderr works as before once the call returns.
TEST(Display, SaysWhichDisplayCouldNotBeOpened)
{
    struct {
        const char *x11, *wayland, *said;
    } cases[] = {
        {nullptr, nullptr, "no X11 or Wayland display is set"},
        {"", "", "no X11 or Wayland display is set"},
        {":99", nullptr, "cannot open the X11 display :99"},
        {":99", "", "cannot open the X11 display :99"},
        {nullptr, "wayland-1", "cannot open the Wayland display wayland-1"},
        {":0", "wayland-0", "cannot open the Wayland display wayland-0 or the X11 display :0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayunreachable(c.x11, c.wayland), c.said)
            << (c.x11 ? c.x11 : "-") << " " << (c.wayland ? c.wayland : "-");
}

TEST(Display, StandardErrorIsCaughtAndGivenBack)
{
    // This outer capture sees whatever gets past the inner one, so finding just "after" in it
    // shows that the two lines did not leak and that stderr was restored.
    testing::internal::CaptureStderr();
    const std::string said = withstderrcaught([] {
        std::fprintf(stderr, "error: XDG_RUNTIME_DIR is invalid\n");
        std::fputs("No protocol specified\n", stderr);
    });
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(said, "error: XDG_RUNTIME_DIR is invalid\nNo protocol specified\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

} // namespace
