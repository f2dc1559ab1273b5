// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own pages. A build's page setting (the more-apps and rating addresses) is either
// a full web address, opened as it is, or an address relative to the game's shared folder,
// the offline about page by default ("about/index.html"): installed beside the assets folder
// (share/quillabee/about), and in the browser build beside the page itself.
#pragma once

#include <string>

namespace host {

// `url` made openable: a full address ("scheme://...") unchanged; else, with `pagesDir` set,
// the file:// address of that file under it (percent-encoded, a #fragment kept); else `url`
// unchanged, for a browser to resolve against the page it shows.
std::string pageAddress(const std::string& url, const std::string& pagesDir);

// The file a file:// address names (decoded, fragment dropped); "" for any other address.
std::string pageFile(const std::string& address);

// The shared folder of the running program, the about page's parent: the parent of its own
// asset folder (host/options.h).
std::string defaultPagesDir();

}  // namespace host
