// SPDX-License-Identifier: GPL-3.0-or-later
// The open() flags the file code names, on every system. Where the C library has no such flag
// (Windows' has no links to refuse, no terminals, no non-blocking files, no exec to close
// descriptors for), it is 0 and the system's own form of the call does what it stands for;
// where the library has text and binary modes (Windows'), every file is opened binary.
#pragma once

#include <fcntl.h>

#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif
