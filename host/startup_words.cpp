// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/startup_words.h"

#include <map>
#include <optional>

#include "game/app/captions.h"

namespace host {

std::string startupWord(const std::string& english, const std::vector<std::string>& languages) {
  for (const std::string& wanted : languages) {
    const std::string bare = wanted.substr(0, wanted.find('_'));
    for (const std::string& code : {wanted, bare}) {
      for (const StartupCatalogue& c : startupCatalogues()) {
        if (code != c.code) continue;
        std::optional<std::map<std::string, std::string>> words = game::readCatalogue(std::string(c.bytes));
        if (!words) continue;
        // A language the program has answers for itself, even with an English word left.
        auto it = words->find(english);
        return it != words->end() ? it->second : english;
      }
    }
  }
  return english;
}

}  // namespace host
