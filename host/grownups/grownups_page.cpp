// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/grownups_page.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/scene/layer.h"
#include "engine/widgets/label.h"
#include "game/app/language.h"
#include "host/grownups/host_icons.h"
#include "host/grownups/rounded_box.h"

namespace host {

namespace {

// Draws the grown-ups' settings page from one table of rows and turns taps into setting changes.
// The table gives both the boxes (buttonBox) and the nodes that build() creates, so what is drawn
// and what is hit agree. show() copies the caller's values in, light() colours the buttons from
// them, and touch() passes a completed tap to pressed(), which updates the copy, tells the
// handlers and lights again. The node tree is built for one language and replaced as a whole when
// the language changes, so pointers into buttons_ last only until the next build().
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";

// What a button shows is chosen in this order: a bar when `bar` is 0 or more, else `text`, else
// `word`. In the entries with a bar or a text, the Word::Off in `word` is only a filler and is not
// drawn.
struct Option {
  const char* value;  // as in the settings file
  const char* text;   // shown as it is (digits, codes), or null: the word
  Word word;
  int bar;  // a level step 0..4 shown as a bar, or -1
};
struct Row {
  const char* key;
  Word label;
  std::vector<Option> options;
  // A cycler: its two options step back and on through the choices (Handlers::languages),
  // the lit one's name shown between them.
  bool cycler = false;
  Word unit = Word::Count;  // after each option's digits ("10 min"), or none
  Word note = Word::Count;  // a small line under the row's name, or none
};

const std::vector<Option> kLevels = {{"0", nullptr, Word::Off, 0},
                                     {"0.1", nullptr, Word::Off, 1},
                                     {"0.2", nullptr, Word::Off, 2},
                                     {"0.5", nullptr, Word::Off, 3},
                                     {"1", nullptr, Word::Off, 4}};

// Top to bottom.
const std::vector<Row>& rows() {
  // A row's place in this table sets its height on the page, so inserting one moves those below it
  // down by kRowStep. The mute row pairs "off" with the word On and "on" with Off, because the row
  // is labelled as the sound while the stored value is the mute. The table is built once, so
  // pointers from rowOf() stay valid.
  static const std::vector<Row> table = {
      {"music-volume", Word::Music, kLevels},
      {"effects-volume", Word::Effects, kLevels},
      {"voice-volume", Word::Voices, kLevels},
      {"mute", Word::Sound, {{"off", nullptr, Word::On, -1}, {"on", nullptr, Word::Off, -1}}},
      {"play-time",
       Word::PlayTime,
       {{"off", nullptr, Word::Off, -1},
        {"10", "10", Word::Off, -1},
        {"20", "20", Word::Off, -1},
        {"30", "30", Word::Off, -1}},
       false,
       Word::Minutes},
      {"display",
       Word::Display,
       {{"windowed", nullptr, Word::Window, -1},
        {"fullscreen", nullptr, Word::Fullscreen, -1},
        {"kiosk", nullptr, Word::Kiosk, -1}},
       false,
       Word::Count,
       Word::FromNextStart},
      {"language", Word::Language, {{"back", "<", Word::Off, -1}, {"next", ">", Word::Off, -1}}, true},
      {"assisted-pointer", Word::Pointer, {{"on", nullptr, Word::On, -1}, {"off", nullptr, Word::Off, -1}}},
      {"stay-awake",
       Word::StayAwake,
       {{"2", "2", Word::Off, -1},
        {"5", "5", Word::Off, -1},
        {"10", "10", Word::Off, -1},
        {"30", "30", Word::Off, -1}}},
      {"reset", Word::Reset, {{"", nullptr, Word::Reset, -1}}},
  };
  return table;
}

// Layout in design points.
constexpr double kTopRowY = 860, kRowStep = 84, kButtonH = 76, kGap = 10, kRadius = 18;
// The buttons of a row share the 486 points from 262 to 748; names get what is left of them, 262 -
// 28 - 10 = 224 points.
constexpr double kLabelX = 28, kButtonsLeft = 262, kButtonsRight = 748, kLabelSize = 30, kTextSize = 30;
constexpr double kTitleY = 960, kTitleSize = 46, kDesignW = 768;
constexpr eng::Rect kClose{664, 924, 80, 80};
constexpr double kBarMaxH = 56, kBarW = 40;
constexpr double kNoteSize = 20, kNoteY = -22, kNotedLabelY = 13;  // a row's note, under its name
constexpr double kFootY = 52, kFootSize = 22, kFootH = 72;          // the page's own note, at its foot
constexpr double kStepW = 96;  // a cycler's step buttons

constexpr eng::Color3B kInk{74, 46, 110}, kLit{255, 196, 64}, kUnlit{236, 226, 246},
    kAsk{240, 110, 90}, kCloseColor{200, 190, 220};

// Null for a key without a row, and "close" is one of those, so callers deal with the close button
// before they use the result.
const Row* rowOf(const std::string& key) {
  for (const Row& r : rows())
    if (key == r.key) return &r;
  return nullptr;
}

}  // namespace

GrownupsPage::~GrownupsPage() = default;

std::vector<std::string> GrownupsPage::keys() {
  std::vector<std::string> out;
  for (const Row& r : rows()) out.push_back(r.key);
  return out;
}

// Works from the table alone, without a built page, which is why it can be static. Row i is
// centred at 860 - 84 * i: the play-time row, i = 4, lies at 524. An unknown key or value gives an
// empty box.
eng::Rect GrownupsPage::buttonBox(const std::string& key, const std::string& value) {
  if (key == "close") return kClose;
  const auto& all = rows();
  for (size_t i = 0; i < all.size(); ++i) {
    if (key != all[i].key) continue;
    const auto& options = all[i].options;
    const double midY = kTopRowY - static_cast<double>(i) * kRowStep;
    // The steps are 96 wide with gaps of 10, so the name's box starts at 262 + 96 + 10 = 368 and
    // is 486 - 2 * 106 = 274 wide; it ends at 642, one gap before the right step at 652.
    if (all[i].cycler) {
      // Back at the left end, on at the right, the choice's name between (value "").
      if (value == options[0].value) return {kButtonsLeft, midY - kButtonH / 2, kStepW, kButtonH};
      if (value == options[1].value) return {kButtonsRight - kStepW, midY - kButtonH / 2, kStepW, kButtonH};
      if (value.empty())
        return {kButtonsLeft + kStepW + kGap, midY - kButtonH / 2, kButtonsRight - kButtonsLeft - 2 * (kStepW + kGap),
                kButtonH};
      return {};
    }
    const double n = static_cast<double>(options.size());
    // The options split the width evenly after the gaps are taken out: four give (486 - 30) / 4 =
    // 114 points each, so the second starts at 262 + 124 = 386.
    const double w = (kButtonsRight - kButtonsLeft - (n - 1) * kGap) / n;
    for (size_t j = 0; j < options.size(); ++j)
      if (value == options[j].value)
        return {kButtonsLeft + static_cast<double>(j) * (w + kGap), midY - kButtonH / 2, w, kButtonH};
  }
  return {};
}

// Replaces the whole tree and the button list. All earlier Button references and label pointers
// die here, and the new buttons are unlit, so callers run light() afterwards. Children are added
// back to front: the backdrop first, each face before its label.
void GrownupsPage::build() {
  builtIn_ = game::language();
  buttons_.clear();
  root_ = eng::Node::create();
  root_->addChild(eng::ColorLayer::create(kBackdrop, 255));
  // Adds one fitted label and returns it. A maxHeight of 0 keeps the text on one line, since
  // fitWidth() breaks a line only when it is given a height.
  auto text = [this](const std::string& s, double size, eng::Vec2 at, eng::Vec2 anchor, double maxWidth,
                     double maxHeight = 0) {
    eng::Label* label = root_->addChild(eng::Label::create(s, kFont, size));
    label->setColor(kInk);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    fitWidth(*label, maxWidth, maxHeight);
    // The rasterizer centres the lines of a label; a name at the left edge keeps both of its
    // lines there, as two labels.
    const std::string both = label->string();
    if (const size_t br = both.find('\n'); anchor.x == 0 && br != std::string::npos) {
      // Measured while the label still holds both lines: each line is half the height, so their
      // centres lie a quarter above and below the middle. With 60 points in all, that is 15 up and
      // 15 down. The second label takes the first one's scale so that the lines match.
      const double scale = label->scaleX(), quarter = label->contentSize().height * scale / 4;
      label->setString(both.substr(0, br));
      label->setPosition({at.x, at.y + quarter});
      eng::Label* second = root_->addChild(eng::Label::create(both.substr(br + 1), kFont, size));
      second->setColor(kInk);
      second->setAnchorPoint(anchor);
      second->setPosition({at.x, at.y - quarter});
      second->setScale(scale);
    }
    return label;
  };
  root_->addChild(makeIcon(Icon::Gear, 64))->setPosition({kLabelX + 32, kTitleY});
  text(word(Word::Settings), kTitleSize, {kLabelX + 80, kTitleY}, {0, 0.5}, 500);

  auto button = [&](const std::string& key, const std::string& value, const eng::Rect& box, eng::Color3B color) {
    Button b{key, value, box};
    b.face = root_->addChild(RoundedBox::create(box.size, kRadius, color));
    b.face->setPosition(box.origin);
    return b;
  };
  for (const Row& r : rows()) {
    const eng::Rect first = buttonBox(r.key, r.options.front().value);
    const double labelW = kButtonsLeft - kLabelX - kGap;
    // Without a note the name may take two lines within the row; with one, it stays on one line
    // and moves up to leave room for the note.
    if (r.note == Word::Count) {
      text(word(r.label), kLabelSize, {kLabelX, first.midY()}, {0, 0.5}, labelW, kButtonH);
    } else {
      text(word(r.label), kLabelSize, {kLabelX, first.midY() + kNotedLabelY}, {0, 0.5}, labelW);
      text(word(r.note), kNoteSize, {kLabelX, first.midY() + kNoteY}, {0, 0.5}, labelW);
    }
    if (r.cycler) {
      const eng::Rect name = buttonBox(r.key);
      root_->addChild(RoundedBox::create(name.size, kRadius, kLit))->setPosition(name.origin);
      text(word(Word::LanguageName), kTextSize, {name.midX(), name.midY()}, {0.5, 0.5}, name.size.width - 12);
    }
    // For the cycler these are only the two step buttons. The name's box gets no Button, so a tap
    // on it does nothing.
    for (const Option& o : r.options) {
      const eng::Rect box = buttonBox(r.key, o.value);
      Button b = button(r.key, o.value, box, kUnlit);
      if (o.bar >= 0) {
        // A level: a bar as high as its step (a flat one for silence).
        const double h = std::max(6.0, kBarMaxH * o.bar / 4.0);
        // The heights are 6, 14, 28, 42 and 56 points for steps 0 to 4. All bars stand on the same
        // line, 10 points above the button's lower edge. These buttons keep a null label.
        RoundedBox* bar = root_->addChild(RoundedBox::create({kBarW, h}, 4, kInk));
        bar->setPosition({box.midX() - kBarW / 2, box.origin.y + (kButtonH - kBarMaxH) / 2});
      } else {
        const std::string shown =
            o.text ? o.text + (r.unit == Word::Count ? std::string() : " " + word(r.unit)) : word(o.word);
        b.label = text(shown, kTextSize, {box.midX(), box.midY()}, {0.5, 0.5}, box.size.width - 12, kButtonH - 8);
      }
      buttons_.push_back(b);
    }
  }
  if (!saving_)
    text(word(Word::NotSaving), kFootSize, {kDesignW / 2, kFootY}, {0.5, 0.5}, kButtonsRight - kLabelX, kFootH);
  // Made on every build but hidden, so that show() only has to switch its visibility.
  unsaved_ = text(word(Word::Unsaved), kFootSize, {kDesignW / 2, kFootY}, {0.5, 0.5}, kButtonsRight - kLabelX, kFootH);
  unsaved_->setVisible(false);
  Button close = button("close", "", kClose, kCloseColor);
  close.label = text("X", kTitleSize, {kClose.midX(), kClose.midY()}, {0.5, 0.5}, kClose.size.width);
  buttons_.push_back(close);
}

// Answers from values_, not from what is drawn. A cycler gives its stored choice as it is, which
// is not the value of either of its buttons.
std::string GrownupsPage::lit(const std::string& key) const {
  const Row* r = rowOf(key);
  auto it = values_.find(key);
  if (!r || it == values_.end()) return "";
  if (r->cycler) return it->second;
  // The first option decides for the whole row, so a row must not mix levels with other options.
  if (r->options.front().bar >= 0) {
    // The nearest step.
    const double v = std::strtod(it->second.c_str(), nullptr);
    // With 0.7 stored, 0.5 is 0.2 away and 1 is 0.3 away, so 0.5 is lit. The comparison is strict,
    // so on an exact tie the earlier, quieter step stays.
    const Option* best = nullptr;
    for (const Option& o : r->options)
      if (!best || std::abs(std::strtod(o.value, nullptr) - v) < std::abs(std::strtod(best->value, nullptr) - v))
        best = &o;
    return best->value;
  }
  for (const Option& o : r->options)
    if (it->second == o.value) return o.value;
  return "";
}

// Recolours every button except close from values_ and confirmLeft_. It also writes the reset
// button's word anew, and fits it again because the two words differ in length. Cycler steps stay
// unlit, as the choice is shown between them.
void GrownupsPage::light() {
  for (Button& b : buttons_) {
    if (b.key == "close") continue;
    if (b.key == "reset") {
      b.face->setColor(confirmLeft_ > 0 ? kAsk : kUnlit);
      b.label->setString(word(confirmLeft_ > 0 ? Word::Again : Word::Reset));
      fitWidth(*b.label, b.box.size.width - 12, kButtonH - 8);
      continue;
    }
    b.face->setColor(!rowOf(b.key)->cycler && lit(b.key) == b.value ? kLit : kUnlit);
  }
}

// Before the first show() there is no tree, and the flag is simply picked up when build() runs.
void GrownupsPage::setSaving(bool saving) {
  saving_ = saving;
  if (!root_) return;
  build();
  light();
}

// Starts from a clean state each time: a touch begun earlier and a half-confirmed reset are both
// dropped. Clearing down_ also matters because build() may just have replaced the buttons it
// pointed into.
void GrownupsPage::show(const Values& values) {
  if (!root_ || builtIn_ != game::language()) build();
  values_ = values;
  unsaved_->setVisible(values.count("unsaved") != 0);
  shown_ = true;
  down_ = nullptr;
  confirmLeft_ = 0;
  light();
  root_->setVisible(true);
  if (unsaved_->isVisible())
    trace_.emit("grownups", {{"call", "open"}, {"unsaved", true}});
  else
    trace_.emit("grownups", {{"call", "open"}});
}

void GrownupsPage::hide() {
  // Keeps "close" from being traced twice, and root_ from being used before the first show() has
  // built it.
  if (!shown_) return;
  shown_ = false;
  root_->setVisible(false);
  trace_.emit("grownups", {{"call", "close"}});
}

GrownupsPage::Button* GrownupsPage::buttonAt(eng::Vec2 p) {
  for (Button& b : buttons_)
    if (b.box.containsPoint(p)) return &b;
  return nullptr;
}

void GrownupsPage::pressed(Button& b) {
  if (b.key == "close") {
    hide();
    return;
  }
  if (b.key == "reset") {
    // The second tap. The wait is ended before the handler runs, so a further tap asks afresh.
    // light() would write the usual word, so "Done" is set after it and stays until the next
    // light().
    if (confirmLeft_ > 0) {
      confirmLeft_ = 0;
      trace_.emit("grownups", {{"call", "reset"}});
      if (handlers_.onReset) handlers_.onReset();
      light();
      b.label->setString(word(Word::Done));
      fitWidth(*b.label, b.box.size.width - 12, kButtonH - 8);
    } else {
      confirmLeft_ = kConfirmSeconds;
      trace_.emit("grownups", {{"call", "reset_ask"}});
      light();
    }
    return;
  }
  // Copies, because the change below may rebuild the page and destroy `b`.
  const std::string key = b.key;
  std::string value = b.value;
  if (rowOf(key)->cycler) {
    const std::vector<std::string> choices = handlers_.languages ? handlers_.languages() : std::vector<std::string>{};
    if (choices.empty()) return;
    const auto at = std::find(choices.begin(), choices.end(), values_[key]);
    const size_t n = choices.size(), i = at == choices.end() ? 0 : static_cast<size_t>(at - choices.begin());
    const bool back = value == rowOf(key)->options.front().value;
    // Adding n before taking 1 keeps the unsigned index from going below zero. With three choices,
    // back from the first is (0 + 3 - 1) % 3 = 2, the last, and on from the last is (2 + 1) % 3 =
    // 0.
    value = at == choices.end() ? choices.front() : choices[(back ? i + n - 1 : i + 1) % n];
  }
  // Both tests are needed for levels: a stored 0.7 lights 0.5, yet a tap on 0.5 is still a change,
  // as the stored text differs. A cycler with a single choice stops here.
  if (lit(key) == value && values_[key] == value) return;
  values_[key] = value;
  trace_.emit("grownups", {{"call", "set"}, {"key", key}, {"value", value}});
  if (handlers_.onChange) handlers_.onChange(key, value);
  // A new language: the page's words are written anew (`b` goes with the old ones).
  if (builtIn_ != game::language()) build();
  light();
}

void GrownupsPage::touch(eng::TouchPhase phase, eng::Vec2 p) {
  if (!shown_) return;
  switch (phase) {
    case eng::TouchPhase::Began: down_ = buttonAt(p); break;
    case eng::TouchPhase::Moved: break;
    case eng::TouchPhase::Ended:
      // A tap counts only when it ends on the button where it began; the path between does not
      // matter. down_ is cleared after pressed(), which may have rebuilt the list it points into.
      if (down_ && buttonAt(p) == down_) pressed(*down_);
      down_ = nullptr;
      break;
    case eng::TouchPhase::Cancelled: down_ = nullptr; break;
  }
}

// Acts when the key is released; the press itself does nothing.
void GrownupsPage::backKey(bool pressed) {
  if (shown_ && !pressed) hide();
}

void GrownupsPage::update(double dt) {
  if (!shown_ || confirmLeft_ <= 0) return;
  // Clamping makes the wait end at exactly 0, so the test below holds once and the question is
  // taken back. Later calls return early, which leaves a "Done" on the button alone.
  confirmLeft_ = std::max(0.0, confirmLeft_ - dt);
  if (confirmLeft_ == 0) light();
}

}  // namespace host
