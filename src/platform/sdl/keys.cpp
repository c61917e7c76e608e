// keys.cpp: SDL scancodes to US keys, the shift flags followed through key events.
#include "platform/sdl/keys.h"

#include <SDL_scancode.h>

#include "platform/host/hostkeys.h"

namespace {

// The place on the PC keyboard of each SDL scancode that has one there.
struct sdlplace {
    SDL_Scancode sdl;
    keyplace place;
};
// Letters, the digit row and F1 to F10 are absent because bioskey works those out from their
// scancode ranges; a scancode in neither place gives no key.
constexpr sdlplace places[] = {
    {SDL_SCANCODE_ESCAPE, keyplace::escape},
    {SDL_SCANCODE_MINUS, keyplace::minus},
    {SDL_SCANCODE_EQUALS, keyplace::equals},
    {SDL_SCANCODE_BACKSPACE, keyplace::backspace},
    {SDL_SCANCODE_TAB, keyplace::tab},
    {SDL_SCANCODE_LEFTBRACKET, keyplace::leftbracket},
    {SDL_SCANCODE_RIGHTBRACKET, keyplace::rightbracket},
    {SDL_SCANCODE_RETURN, keyplace::enter},
    {SDL_SCANCODE_SEMICOLON, keyplace::semicolon},
    {SDL_SCANCODE_APOSTROPHE, keyplace::apostrophe},
    {SDL_SCANCODE_GRAVE, keyplace::grave},
    {SDL_SCANCODE_BACKSLASH, keyplace::backslash},
    {SDL_SCANCODE_NONUSBACKSLASH, keyplace::nonusbackslash},
    {SDL_SCANCODE_COMMA, keyplace::comma},
    {SDL_SCANCODE_PERIOD, keyplace::period},
    {SDL_SCANCODE_SLASH, keyplace::slash},
    {SDL_SCANCODE_SPACE, keyplace::space},
    {SDL_SCANCODE_KP_MULTIPLY, keyplace::kpmultiply},
    {SDL_SCANCODE_KP_MINUS, keyplace::kpminus},
    {SDL_SCANCODE_KP_PLUS, keyplace::kpplus},
    {SDL_SCANCODE_KP_DIVIDE, keyplace::kpdivide},
    {SDL_SCANCODE_KP_ENTER, keyplace::kpenter},
    {SDL_SCANCODE_KP_7, keyplace::kp7},
    {SDL_SCANCODE_KP_8, keyplace::kp8},
    {SDL_SCANCODE_KP_9, keyplace::kp9},
    {SDL_SCANCODE_KP_4, keyplace::kp4},
    {SDL_SCANCODE_KP_5, keyplace::kp5},
    {SDL_SCANCODE_KP_6, keyplace::kp6},
    {SDL_SCANCODE_KP_1, keyplace::kp1},
    {SDL_SCANCODE_KP_2, keyplace::kp2},
    {SDL_SCANCODE_KP_3, keyplace::kp3},
    {SDL_SCANCODE_KP_0, keyplace::kp0},
    {SDL_SCANCODE_KP_PERIOD, keyplace::kpperiod},
    {SDL_SCANCODE_HOME, keyplace::home},
    {SDL_SCANCODE_UP, keyplace::up},
    {SDL_SCANCODE_PAGEUP, keyplace::pageup},
    {SDL_SCANCODE_LEFT, keyplace::left},
    {SDL_SCANCODE_RIGHT, keyplace::right},
    {SDL_SCANCODE_END, keyplace::end},
    {SDL_SCANCODE_DOWN, keyplace::down},
    {SDL_SCANCODE_PAGEDOWN, keyplace::pagedown},
    {SDL_SCANCODE_INSERT, keyplace::insert},
    {SDL_SCANCODE_DELETE, keyplace::del},
};

modifier modifierof(int scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return modifier::leftshift;
    case SDL_SCANCODE_RSHIFT: return modifier::rightshift;
    case SDL_SCANCODE_LCTRL: return modifier::leftctrl;
    case SDL_SCANCODE_RCTRL: return modifier::rightctrl;
    case SDL_SCANCODE_LALT: return modifier::leftalt;
    case SDL_SCANCODE_RALT: return modifier::rightalt;
    }
    return modifier::none;
}

// Kept apart from the held modifiers, so a change to either leaves the other alone; setflags must
// run after each change to join them again.
int locks;         // lock bits from the host
// Set on the key-down and cleared by the key-up, so the whole press stays hidden even when Alt is
// released before Enter.
bool swallowed[2]; // Enter, keypad Enter: key-down taken by Alt+Enter

// The keyboard BIOS's flag word: the keys held and the locks.
void setflags()
{
    keysetflags(modifiersheld() | locks);
}

} // namespace

uint16_t bioskey(int scancode, int flags)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return letterkey(scancode - SDL_SCANCODE_A, flags);
    // SDL places 0 after 9, so the remainder turns the tenth position into 0: the 1 key gives (0 +
    // 1) % 10 = 1, the 0 key (9 + 1) % 10 = 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) // the digit row, 1 to 0
        return digitkey((scancode - SDL_SCANCODE_1 + 1) % 10, flags);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return functionkey(scancode - SDL_SCANCODE_F1 + 1, flags);
    for (const sdlplace& k : places)
        if (k.sdl == scancode)
            return placekey(k.place, flags);
    return 0;
}

void keyclear()
{
    keyreset();
    keyreleaseall();
    locks = 0;
    // The call to keyreleaseall published the flags with the old locks still in them, so they are
    // set again now that locks is 0.
    setflags();
}

void keysetlocks(int l)
{
    // Masked so that a stray bit in l cannot pass for a held modifier in the flag word.
    locks = l & (keyscrolllock | keynumlock | keycapslock);
    setflags();
}

void keyreleaseall()
{
    modifiersreleased();
    // A key-up that never arrives would leave the mark set, and the next plain Enter would be
    // swallowed.
    swallowed[0] = swallowed[1] = false;
    setflags();
}

bool keyevent(int scancode, bool down, bool repeat)
{
    // Modifiers are followed both down and up and queue nothing; the flags are renewed at once, so
    // the next key is translated under them.
    if (const modifier m = modifierof(scancode); m != modifier::none) {
        modifierevent(m, down);
        setflags();
        return false;
    }
    // The index into swallowed, or -1 for any other key.
    int enter = scancode == SDL_SCANCODE_RETURN ? 0 : scancode == SDL_SCANCODE_KP_ENTER ? 1 : -1;
    if (enter >= 0 && down && (modifiersheld() & keyalt)) {
        swallowed[enter] = true;
        // Holding Alt+Enter down switches the window once, since the repeats answer false.
        return !repeat;
    }
    if (enter >= 0 && swallowed[enter]) {
        if (!down)
            swallowed[enter] = false;
        return false; // its key-up, or a repeat after Alt was let go
    }
    if (down) {
        // A result of 0 means the combination has no BIOS key, and nothing is queued; key-ups of
        // ordinary keys are ignored altogether.
        uint16_t key = bioskey(scancode, keyflags());
        if (key)
            keypush(key);
    }
    return false;
}
