// SPDX-License-Identifier: GPL-3.0-or-later
// The host's cards (the grown-ups gate, the grown-ups' page, the sleeping screen) in every
// language, drawn with the baked fonts: no word is shrunk below kLeastTextScale of its row's
// size (long ones go onto two lines instead; they used to be shrunk to half, and less).
#include <gtest/gtest.h>

#include <functional>

#include "engine/widgets/label.h"
#include "game/app/language.h"
#include "host/engine_services.h"
#include "host/grownups/grownups_gate.h"
#include "host/grownups/grownups_page.h"
#include "host/grownups/sleep_screen.h"
#include "tests/host/scratch_test.h"
#include "tests/host/session_rig.h"

namespace host {
namespace {

class HostWordsFit : public test::ScratchTest {
 protected:
  HostWordsFit() : ScratchTest("words_fit") {}
};

void eachLabel(eng::Node& node, const std::function<void(eng::Label&)>& f) {
  if (auto* label = dynamic_cast<eng::Label*>(&node)) f(*label);
  for (eng::Node* child : node.children()) eachLabel(*child, f);
}

TEST_F(HostWordsFit, EveryWordInEveryLanguageKeepsFourFifthsOfItsSize) {
  test::Stage stage;
  EngineServices services(stage.director, QUILL_ASSETS, dir.string(), true);
  const std::vector<std::string> languages = game::languagesWithVoices(QUILL_ASSETS);
  ASSERT_GE(languages.size(), 12u);
  for (const std::string& code : languages) {
    game::chooseLanguage({code}, QUILL_ASSETS);
    GrownupsPage page(stage.director.trace());
    page.setSaving(false);  // its foot's note too
    page.show({});
    GrownupsGate gate(stage.director.trace(), 1);
    gate.open("settings", [] {});
    SleepScreen sleep;
    sleep.show(SleepScreen::Show::Waiting);
    int labels = 0;
    for (eng::Node* root : {&page.root(), &gate.root(), &sleep.root()})
      eachLabel(*root, [&](eng::Label& label) {
        if (label.string().empty()) return;  // the gate's answer, not typed yet
        ++labels;
        EXPECT_GE(label.scaleX(), kLeastTextScale - 1e-9) << code << ": " << label.string();
        EXPECT_GT(label.contentSize().width, 0) << code << ": " << label.string() << " drew nothing";
      });
    EXPECT_GT(labels, 30) << code;
  }
  game::chooseLanguage({}, QUILL_ASSETS);
}

}  // namespace
}  // namespace host
