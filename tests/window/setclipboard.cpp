// setclipboard.cpp: "setclipboard TEXT" holds TEXT on the X clipboard, as a program a player
// copied from does, and hands it to whoever asks until it is ended. The real-window tests
// have no clipboard program of their own.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: setclipboard TEXT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "setclipboard: cannot open the display\n");
        return 1;
    }
    // Never mapped, so nothing shows: the window exists to own the selection and to receive the
    // events about it.
    const Window own = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    XSetSelectionOwner(display, clipboard, own, CurrentTime);
    // XSetSelectionOwner reports no failure itself, so the server is asked who owns the clipboard
    // now.
    if (XGetSelectionOwner(display, clipboard) != own) {
        std::fprintf(stderr, "setclipboard: the clipboard was not given\n");
        return 1;
    }
    std::printf("ready\n");
    // Into a pipe the line would otherwise sit in the buffer while the loop below waits, and a
    // reader would never see it.
    std::fflush(stdout);
    const char* text = argv[1];
    for (;;) {
        XEvent e;
        XNextEvent(display, &e);
        // Another client has taken the clipboard, so there is nothing left to serve.
        if (e.type == SelectionClear)
            return 0;
        if (e.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XSelectionEvent answer = {};
        answer.type = SelectionNotify;
        answer.requestor = r.requestor;
        answer.selection = r.selection;
        answer.target = r.target;
        answer.time = r.time;
        // Older clients may name no property; by convention the target's own name then serves as
        // one.
        answer.property = r.property == None ? r.target : r.property;
        if (r.target == targets) {
            // Xlib takes format 32 data as an array of longs, which Atom matches even where long
            // has 64 bits; the count 2 is in elements, not bytes.
            const Atom offered[] = {utf8, XA_STRING};
            XChangeProperty(display, r.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (r.target == utf8 || r.target == XA_STRING) {
            XChangeProperty(display, r.requestor, answer.property, r.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)));
        } else {
            // None tells the requestor that this form is refused; the answer still goes out, so it
            // need not wait.
            answer.property = None;
        }
        // Sent only after the property is written, since the requestor reads it on this event.
        XSendEvent(display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
        XFlush(display);
    }
}
