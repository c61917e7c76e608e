// atload.h: a file's reset run once as the program loads, so its globals start at the values
// that reset gives them and nowhere else are those values written.
#pragma once

struct atload {
    explicit atload(void (*reset)()) { reset(); }
};
