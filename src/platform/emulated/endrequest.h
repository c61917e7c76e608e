// endrequest.h: the system's requests to end the program (SIGTERM, SIGHUP), taken at a poll.
#pragma once

// Catch SIGTERM and SIGHUP from now on. The SDL PC calls it before SDL starts, so SDL
// leaves them alone (it keeps SIGINT, which it turns into a close of the window).
void endrequestopen();

// A descriptor to read, one byte at each request from the first call on (-1: none could
// be made): a PC that sleeps until its next event waits for it too, so that the poll that takes
// the request comes at once. (A signal's handler itself can do no more than note it.)
int endrequestnotes();

// At every poll: when a request has come, the board's handler (pconend) runs, and then the
// program ends as the signal would have ended it.
void endrequestpoll();

// The program must end now, with no poll to wait for (the display has gone): the board's
// handler runs, once; the caller then ends the program.
void endrequestnow();

// The board's handler (pconend), at most once however the end comes: what endrequestpoll and
// endrequestnow run on every system.
void runendhandler();
