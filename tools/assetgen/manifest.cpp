// SPDX-License-Identifier: GPL-3.0-or-later
#include "manifest.h"

#include <cstdio>

#include "engine/base/pixel_density.h"

#include "particles.h"
#include "pictures.h"
#include "skeletons.h"
#include "sounds.h"
#include "voices.h"

namespace assetgen {

namespace {

// Builds the table of assets to bake and answers two questions about it: which single files a row
// stands for, and under which names each of those is written. Small builders fill one Row per
// table line and leave the fields of other kinds at their null or zero defaults; the rows for each
// language are computed and added at the end. rows() builds the table on first use and keeps it,
// so expand() can hand out assets that point into it. outputsOf() then takes one such asset and
// picks its output names by the row's kind.
Row pic(const char* name, int w, int h, Painter p, const char* why = "") {
  // Designated initialisers must follow the order in which Row declares its fields, so reordering
  // the struct can stop these builders compiling. first and last stay 0, which expand() reads as a
  // single file of exactly this name.
  return {.kind = Kind::Picture, .pattern = name, .w = w, .h = h, .paint = p, .why = why};
}
// Both ends of the range are included: "LS_Icon_%d.png" over 1..4 becomes LS_Icon_1.png to
// LS_Icon_4.png, all of one size and from one painter. A range of 0..0 would be taken for a single
// file and leave the "%d" in its name.
Row fam(const char* pattern, int first, int last, int w, int h, Painter p, const char* why = "") {
  return {
      .kind = Kind::Picture, .pattern = pattern, .first = first, .last = last, .w = w, .h = h, .paint = p, .why = why};
}
Row fx(const char* name, Synth s) { return {.kind = Kind::Sound, .pattern = name, .synth = s}; }
// For sounds that may be numbered: Music_%d.mp3 over 1..4 gives four files from one synth, told
// apart by the index. With 0, 0, as for Background_BG.mp3, the row comes out the same as one from
// fx().
Row tune(const char* pattern, int first, int last, Synth s) {
  return {.kind = Kind::Sound, .pattern = pattern, .first = first, .last = last, .synth = s};
}
// The name must end in ".json", because outputsOf() cuts five characters off it to get the base of
// the atlas and page names.
Row skel(const char* json, Rig r, const char* why) {
  return {.kind = Kind::Skeleton, .pattern = json, .rig = r, .why = why};
}
// The emitter function takes the scale as its argument, so one row covers the property list of
// each picture scale.
Row emitter(const char* name, Emitter e, const char* why = "") {
  return {.kind = Kind::Particle, .pattern = name, .emit = e, .why = why};
}

// Each language's voice set (see voices.h) and, but for English, the catalogue of its words on
// screen, locale/<code>.mo.
void addLanguages(std::vector<Row>& rows) {
  // Row::pattern is a bare pointer, so the names built here need an owner that outlives the table.
  // This static vector is filled completely before the first c_str() is taken and is not changed
  // afterwards; a later push_back could move the strings and leave earlier rows pointing at freed
  // memory.
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    // This order is the layout the second pass relies on: for each language its kVoiceClips voice
    // paths, then one catalogue path. Clip c of the language at position n thus lies at n *
    // (kVoiceClips + 1) + c.
    for (const Language& l : languages()) {
      for (int c = 0; c < kVoiceClips; ++c) p.push_back(voicePath(l, c));
      // English gets an entry too, though no row uses it, so that each language takes up the same
      // number of places.
      p.push_back(std::string("locale/") + l.code + ".mo");
    }
    return p;
  }();
  // Walks paths in step with the loops below. They must visit languages and clips in the order
  // used to fill it, or a row would pair one language's file name with another's voice.
  size_t i = 0;
  for (const Language& l : languages()) {
    // The rows keep the address of l, so languages() has to hand out elements that live as long as
    // the table.
    for (int c = 0; c < kVoiceClips; ++c)
      rows.push_back({.kind = Kind::Sound, .pattern = paths[i++].c_str(), .language = &l, .clip = c});
    // The path is taken before the test below, so for English it is passed over and i still lands
    // on the next language's first clip.
    const char* catalogue = paths[i++].c_str();
    if (std::string(l.code) != "en") rows.push_back({.kind = Kind::Catalogue, .pattern = catalogue, .language = &l});
  }
}

std::vector<Row> makeRows() {
  // Sizes are in points and tied to where the game places a picture, with y growing upward. The
  // notes show the sums: MS_title_1.png is 210 high at centre y 840, so it spans 840 - 105 = 735
  // to 840 + 105 = 945; LS_Icon_%d.png is 420 wide at x 384, so 174 to 594. Redo the sum before
  // changing w or h. Pictures noted as sharing a frame, such as the glass parts at 165 x 308 or
  // the jar parts at 212 x 278, must keep equal sizes or their layers no longer line up.
  std::vector<Row> rows = {
      // ---- Title screen ----
      pic("MS_BG.png", 768, 1024, paintTitleBackground, "fills the design space"),
      pic("MS_title_1.png", 600, 210, paintTitleLogo,
          "centre (384, 840): spans y 735..945, above the characters' heads (400..760)"),
      pic("Play_main_screen.png", 150, 150, paintPlayButton, "the big play button a toddler finds first"),
      pic("Main_Sound_on.png", 110, 110, paintMainSoundOn, "round button, 90..130"),
      pic("Main_Sound_off.png", 110, 110, paintMainSoundOff, "same size as the on state: the picture is swapped"),
      pic("Main_Rate.png", 110, 110, paintRateButton),
      pic("MS_moreApp.png", 110, 110, paintMoreApps),
      pic("quillabee_icon.png", 128, 128, paintAppIcon, "the window's icon; the desktop's are baked apart (icongen)"),

      // ---- Activity selection ----
      pic("LS_BgNew.png", 768, 1024, paintSelectionBackground, "fills the design space"),
      pic("LS_Rays.png", 760, 760, paintRays, "rotates behind the icon; round so no corner shows"),
      pic("Btn_Home.png", 96, 96, paintHomeButton),
      fam("LS_Icon_%d.png", 1, 4, 420, 420, paintActivityIcon,
          "centre (384, 550): x 174..594 leaves the arrows at 45 and 723 free"),
      pic("LS_next.png", 96, 110, paintNextArrow, "centre (723, 512): stays inside the right edge"),
      pic("LS_Pre.png", 96, 110, paintPrevArrow, "centre (45, 512)"),
      fam("LS_Light_%d.png", 1, 3, 520, 140, paintLights, "three frames: each lights a different set of bulbs"),
      pic("LS_Done.png", 110, 110, paintDoneSticker, "on a finished activity's icon, at its bottom right"),

      // ---- Overlay panel ----
      pic("setting.png", 90, 90, paintSettingButton, "buttons sit 100 points apart along y 968"),
      pic("share.png", 90, 90, paintShareButton),
      pic("Menu.png", 90, 90, paintMenuButton),
      pic("Grownups.png", 90, 90, paintGrownupsButton, "the grown-ups' page, past the gate"),
      pic("Speaker_On.png", 90, 90, paintSpeakerOn),
      pic("Speaker_OFF.png", 90, 90, paintSpeakerOff),

      // ---- Shared ----
      pic("Hand_Indication.png", 120, 170, paintHand,
          "fingertip at 30 % of the top edge: the hint places that point (anchor 0.3, 1.0)"),
      pic("Article_dummy.png", 40, 40, paintTransparent,
          "transparent hit probe; the milk station scales it to 20x10 and 24x12 targets"),
      pic("bath_view_panel.png", 768, 170, paintToolBar, "the tool bar strip; hides the mother's hips below y 170"),
      pic("side_panel.png", 190, 800, paintSidePanel,
          "190 wide: food items sit at a third of it (x 63); 800 high for five 110-point items"),
      pic("drop.png", 28, 38, paintDrop, "drops 24..32 wide, 30..40 high: the towel's small square must meet them"),
      pic("starShadow.png", 64, 64, paintStarSprite, "texture of the bedtime stars"),

      // ---- Bath ----
      pic("bath_view_background.png", 768, 1024, paintBathBackground),
      pic("Bath_main_tub.png", 660, 300, paintTub, "centre (384, 215): the tub's back rim near y 350"),
      pic("Bath_up_part.png", 660, 300, paintTubFront, "front wall, drawn over the baby; its lip at y ~295"),
      pic("back_water_1.png", 560, 200, paintBackWater),
      pic("front_water_1.png", 580, 100, paintFrontWater, "the water line near y 315, over the baby's tummy"),
      pic("panel_shampoo.png", 90, 130, paintShampoo, "tool bar tool"),
      pic("shampoo_use.png", 120, 230, paintShampooUse,
          "the nozzle is at the picture's centre: its 3x3 hit corner is where the foam appears"),
      pic("panel_soap.png", 120, 90, paintSoap),
      pic("soap_use.png", 130, 110, paintSoapUse, "soap bar centred: the 4x4 hit corner is under the bar's middle"),
      pic("panel_towel.png", 130, 100, paintTowelFolded),
      pic("towel_unfold.png", 160, 150, paintTowelUnfold),
      pic("panel_shower_stick.png", 150, 400, paintShowerStick,
          "centre (392, 1022): the lower 200 points show, the shower head at its bottom"),
      pic("panel_toy.png", 110, 110, paintToyTool),
      pic("shampoo_bubble.png", 50, 50, paintShampooBubble,
          "41 of them cover x 285..512, y 562..664; 50 points lets one sweep of the bottle catch a row"),
      pic("soap_bubble.png", 90, 90, paintSoapBubble, "drawn at 0.6..0.7: about 60 points"),
      fam("dirt_%d.png", 1, 6, 70, 62, paintDirt, "dirt patches 50..80 points"),
      fam("use_toy_%d.png", 1, 10, 120, 110, paintBathToy, "the toy swimming in the tub"),
      fam("panel_toy_%d.png", 1, 10, 100, 100, paintBathToyButton,
          "100x100: ten make a 1000-point list in a 650-point window, so it scrolls"),

      // ---- Feeding and checkup room ----
      pic("FV_BG.png", 768, 1024, paintRoomBackground, "window centred on x 384 behind the mother"),
      pic("phone_jiejing.png", 80, 130, paintPhoneTool),
      pic("panel_glassEmpty.png", 90, 130, paintGlassTool),
      pic("Food_Bowl.png", 140, 100, paintFoodBowl),
      pic("arrow_panel.png", 80, 64, paintPanelArrow, "points up; the lower arrow is turned 180 degrees"),
      fam("food_image_%d.png", 1, 10, 110, 110, paintFood,
          "110 points: five fit the 800-point panel; the 30x30 mouth box is met by any part of the item"),
      pic("glassBigEmpty.png", 165, 308, paintBigGlass,
          "its parts sit at (82.5, 154) = its centre; the straw's top is at the top-left corner, which lands "
          "on the mother's mouth when the glass drinks at (443, 554) at scale 0.7"),
      pic("glass_straw.png", 165, 308, paintGlassStraw, "same frame as the glass"),
      pic("glass_drink.png", 165, 308, paintGlassDrink, "white, tinted by the juice colour; fills from the bottom"),
      pic("glass_up.png", 165, 308, paintGlassFront, "same frame as the glass"),
      pic("ice_cream.png", 165, 308, paintIceCream, "same frame, placed 14 points higher"),
      pic("use_headphone.png", 180, 120, paintHeadphoneNotice),
      pic("main_phone.png", 250, 440, paintMainPhone,
          "centre (620, 588): screen x 512..728 holds the buttons at x 545/623/702 and the bar x 526..706"),
      fam("icon_songs_%d.png", 1, 4, 150, 150, paintSongIcon, "on the phone's screen above the song name"),
      pic("song_next.png", 44, 44, paintSongNext),
      pic("song_prev.png", 44, 44, paintSongPrev),
      pic("song_play.png", 48, 48, paintSongPlay),
      pic("song_pause.png", 48, 48, paintSongPause),
      pic("song_progress.png", 180, 10, paintSongProgress, "centre (616, 482): from the knob's x 526 to 706"),
      pic("progress_Icon.png", 20, 20, paintProgressKnob, "never shown"),

      // ---- Checkup ----
      pic("oxygenTank.png", 90, 260, paintOxygenTank),
      pic("Tissue_Box.png", 110, 100, paintTissueBox),
      pic("sleping_view_Tissue_Box.png", 110, 100, paintTissueBox, "the same box as a tool"),
      fam("checkup_panel_tool_%d.png", 1, 6, 110, 110, paintCheckupTool,
          "tool bar tools 90..130; 6 (the mask) hangs on the oxygen tank at (10, 312)"),
      pic("green_blue pill.png", 56, 28, paintPill, "its box meets the 20x20 pill target at the mouth"),
      pic("use_bloodPressureScreen.png", 300, 220, paintPressureScreen, "the face window is at (222, 111)"),
      fam("happy_%d.png", 1, 2, 90, 90, paintHappyFace, "two frames: smile, then a beaming smile"),
      pic("cream_use.png", 210, 150, paintCreamOnBelly,
          "centre (389, 345) on the belly; the cream target is a 30x30 square at this centre"),
      pic("creamIn_use.png", 110, 120, paintCreamInUse),
      pic("ultrasoundMonitor.png", 330, 480, paintUltrasoundMonitor,
          "its screen centre is at (94, 355) in the picture, where the baby picture goes"),
      pic("ultrasoundMonitor_baby.png", 150, 130, paintUltrasoundBaby),
      pic("congratulations__Popup.png", 520, 440, paintCongratulations),
      pic("ray.png", 800, 800, paintBigRays),
      pic("stethoscope_Long.png", 300, 440, paintStethoscopeLong, "the heart-rate window is at its centre"),
      fam("heartRate_baby_%d.png", 1, 4, 220, 200, paintHeartRate,
          "four frames of a trace drawn further each time, in the lower band clear of the heart"),
      pic("heart_use.png", 80, 72, paintHeart),
      pic("no2_mask_up.png", 740, 720, paintOxygenMaskUse,
          "the cup sits at +312, +302 from the centre: placed at (84, 360) it covers the mouth (396, 662)"),
      pic("ultrasoundWire_use.png", 700, 200, paintUltrasoundWire,
          "drawn 351 points right of the finger: the probe head is at the left end, at the finger"),
      pic("stethoscope_use.png", 700, 220, paintStethoscopeUse, "as the probe: the chest piece at the left end"),
      pic("towel_image.png", 130, 110, paintTowelImage, "the wiping square is at its centre"),

      // ---- Juice ----
      pic("juice_bg.png", 768, 1024, paintJuiceBackground, "shelves at the fruits' heights y 660 and 466"),
      fam("fruit_use_%d.png", 1, 6, 120, 120, paintFruit, "shown at scale 1; 0.52 inside the jar"),
      pic("mixture_glass.png", 212, 278, paintBlenderJar, "its mouth (y 375..425) is the 50x50 drop target"),
      pic("mixture_glass_up.png", 212, 278, paintBlenderJarFront, "same frame as the jar"),
      pic("glass_milk.png", 180, 220, paintJarLiquid, "white: tinted for the juice; fills from the bottom"),
      pic("mixture_down.png", 260, 330, paintBlenderBase, "motor base at the bottom, the button at (392, 182)"),
      pic("mixture_up_cover.png", 212, 278, paintBlenderLid, "same frame as the jar, lid at its top"),
      pic("blender_offButton.png", 64, 44, paintBlenderButtonOff),
      pic("blender_onButton.png", 64, 44, paintBlenderButtonOn),
      pic("milk_bottle_close.png", 100, 170, paintMilkCartonClosed),
      pic("milk_bottle_open.png", 100, 170, paintMilkCartonOpen),
      pic("milk_bottle_stream.png", 30, 150, paintMilkStream),
      fam("gray_jug_water_flow_%d.png", 1, 2, 40, 200, paintJuiceFlow, "white stream, tinted by the juice colour"),
      pic("whipper.png", 90, 190, paintWhipper),

      // ---- Bedtime ----
      pic("slepping_BG.png", 768, 1024, paintBedroomBackground),
      pic("sleeping_bed.png", 720, 760, paintBed, "the pillow behind the baby's head at y ~630"),
      pic("blanketClosed.png", 640, 300, paintBlanketClosed, "top edge below the baby's hands (y ~448)"),
      pic("blanketOpen.png", 640, 300, paintBlanketOpen, "same frame: tucked up to below the hands"),
      pic("Lamp_table.png", 768, 300, paintLampTable,
          "two bedside tables under the lamp (x 54) and the tissues (x 697)"),
      pic("sleping_view_panel_milk_bottle.png", 80, 130, paintBabyBottleTool),
      pic("sleping_view_panel_Pacifier.png", 110, 110, paintPacifierTool),
      pic("sleping_view_panel_toy.png", 110, 110, paintTeddyTool),
      pic("sleping_view_lamp_off.png", 120, 170, paintLampOff),
      pic("sleping_view_lamp_on.png", 120, 170, paintLampOn, "same frame as off: the picture is swapped"),
      pic("milk_mouth_dirt.png", 64, 44, paintMilkMark,
          "at (356, 521): the tissue's 20x20 square must meet this box over the baby's mouth"),
      pic("SV_thumb_panel.png", 150, 660, paintThumbPanel, "behind the lists at x 4..154, y 315..915"),
      fam("panel_Pacifier_%d.png", 1, 10, 100, 100, paintPacifierButton,
          "100x100: ten make a list taller than its 600-point window"),
      fam("panel_sleep_toy_%d.png", 1, 10, 100, 100, paintSleepToyButton, "as the pacifiers"),
      pic("Night_BG.png", 768, 1024, paintNightOverlay, "translucent: the sleeping baby stays visible"),
      fam("milk_bottle_%d.png", 1, 4, 80, 140, paintFeedingBottle,
          "1 empty .. 4 full; at (368, 458) its teat reaches the mouth at (359, 520)"),
      pic("milk_bg.png", 768, 1024, paintMilkStationBackground),
      pic("milk_powder.png", 170, 200, paintPowderTin, "its open top at y ~357 under the spoon's target"),
      pic("milk_Spooan.png", 200, 70, paintSpoon, "the scoop at the left end: its test box is the left middle"),
      pic("Spooan_with_powder.png", 200, 70, paintSpoonWithPowder),
      pic("Milk_Bottel_Up_part.png", 170, 344, paintBottleFront, "the bottle's parts are placed in this frame"),
      pic("Milk_Bottel_down_part.png", 170, 344, paintBottleBack),
      pic("Milk_bottle_powder.png", 136, 300, paintBottlePowder),
      pic("sleep_view_jug_water.png", 140, 180, paintBottleWater),
      pic("sleep_view_jug_milk.png", 140, 180, paintBottleMilk),
      pic("sleep_Milk_close.png", 100, 120, paintBottleCap),
      pic("jug_milk.png", 170, 200, paintJug),
      fam("Jug_water_ani_%d.png", 1, 7, 260, 320, paintJugPouring,
          "seven frames: the jug tips about its spout (kept over the bottle's neck) and empties"),
      fam("jug_water_flow_%d.png", 1, 2, 40, 200, paintWaterFlow),
      fam("powder_animation_%d.png", 1, 2, 60, 220, paintPowderFall),

      // ---- Skeletons ----
      skel("Mom.json", rigMom, "mouth at +12,+752 from the root; belly centre +6,+445"),
      skel("baby.json", rigBaby, "mouth at -20,+302; head centre 0,+415"),
      skel("Doctor.json", rigDoctor, "head about +190,+1050: right of the mother on the title"),
      skel("Nurse.json", rigNurse, "head about +50,+560"),

      // ---- Particles ----
      emitter("toolComplete.plist", emitToolComplete, "a short star burst"),
      emitter("fullscreen_star.plist", emitFullscreenStars, "stars over the whole screen, 3 s"),
      emitter("shower_view1_particle_uppar.plist", emitShower, "falling water until stopped"),
      emitter("touch_sparkle.plist", emitTouchSparkle, "a small burst under the finger, 0.12 s, gone in 0.65 s"),

      // ---- Sounds ----
      fx("tap button.mp3", synthTap),
      fx("tool_particle.mp3", synthSparkle),
      fx("shampoo rub.mp3", synthShampooRub),
      fx("towel RUB.mp3", synthTowelRub),
      fx("shower.mp3", synthShower),
      fx("eating.mp3", synthEating),
      fx("Girl_Drink.mp3", synthDrinking),
      fx("Pour water.mp3", synthPourWater),
      fx("Mixture pour in bowl.mp3", synthPourMixture),
      fx("powder pour 2.mp3", synthPowder),
      fx("mixer on off.mp3", synthMixerSwitch),
      fx("Mixer run.mp3", synthMixerRun),
      fx("Cream_mask.mp3", synthCream),
      fx("cream put in cup cake stand.mp3", synthCreamSquirt),
      fx("heartbeat speeding.mp3", synthHeartbeat),
      fx("x-ray.mp3", synthUltrasound),
      fx("oxygen mask.mp3", synthOxygen),
      fx("Pressure.mp3", synthPressureCuff),
      fx("not_yet.mp3", synthNotYet),
      fx("rest_chime.mp3", synthRestChime),
      fx("mom_blink.mp3", synthMomBlink),
      fx("mom_giggle.mp3", synthMomGiggle),
      fx("mom_wave.mp3", synthMomWave),
      fx("baby_blink.mp3", synthBabyBlink),
      fx("baby_giggle.mp3", synthBabyGiggle),
      fx("baby_wave.mp3", synthBabyWave),
      tune("Background_BG.mp3", 0, 0, synthBackgroundMusic),
      tune("Music_%d.mp3", 1, 4, synthSong),

      // ---- Font ----
      {.kind = Kind::Font,
       .pattern = "BD_Cartoon_Shout_0.ttf",
       .file = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
       .package = "fonts-quicksand",
       .why = "Quicksand Bold, OFL"},
      // The fallbacks for the scripts Quicksand lacks (game/app/captions.h names them), bold
      // faces of Quicksand's weight, so that every language's words stand as firmly.
      {.kind = Kind::Font,
       .pattern = "Comfortaa-Bold.ttf",
       .file = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
       .package = "fonts-comfortaa",
       .why = "Cyrillic, rounded like Quicksand"},
      {.kind = Kind::Font,
       .pattern = "NotoSansDevanagari-Bold.ttf",
       .file = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
       .package = "fonts-noto-core",
       .why = "Devanagari"},
      // A whole Chinese font is 20 MB; the game shows only its catalogue's words in it.
      {.kind = Kind::Font,
       .pattern = "NotoSansCJKsc-Bold.otf",
       .file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
       .package = "fonts-noto-cjk",
       .subsetFor = "zh",
       .fontNumber = 2,
       .why = "Simplified Chinese, with Latin letters and digits of its own"},
  };
  // Appended by code because the number of these rows depends on languages() and kVoiceClips.
  // Their names live in a static vector of addLanguages(), so growing or returning this one leaves
  // them valid.
  addLanguages(rows);
  return rows;
}

}  // namespace

// Puts index into the pattern by printf rules: "food_image_%d.png" with 3 gives
// "food_image_3.png". The pattern reaches snprintf as a variable, not a literal, so it is up to
// the table to hold one "%d" and no other conversion in a numbered name.
std::string format(const char* pattern, int index) {
  char buf[256];
  // Writes at most 255 characters and the closing zero, so a longer name would come back cut short
  // rather than overrun buf.
  std::snprintf(buf, sizeof buf, pattern, index);
  return buf;
}

// The first caller builds the table, and C++ makes that happen once even when threads arrive
// together. As the vector is const, its elements keep their addresses, which Asset::row depends
// on.
const std::vector<Row>& rows() {
  static const std::vector<Row> all = makeRows();  // immutable table, built once
  return all;
}

// Turns rows into single files, in table order, with the numbers of a family side by side. Each
// call makes a new list with its own name strings, while the row pointers lead into the shared
// table.
std::vector<Asset> expand() {
  std::vector<Asset> out;
  for (const Row& r : rows()) {
    // 0..0 marks an unnumbered row: its pattern is used as it stands, without format(), and the
    // index is 0. A family could start at 0 as long as its last number is not 0 as well.
    if (r.first == 0 && r.last == 0) {
      out.push_back({&r, r.pattern, 0});
    } else {
      // last is included, so dirt_%d.png over 1..6 gives six assets with index 1 to 6. A range
      // whose last is below its first gives none.
      for (int i = r.first; i <= r.last; ++i) out.push_back({&r, format(r.pattern, i), i});
    }
  }
  return out;
}

// Works out names alone and touches no file. A directory appears just where the pattern carries
// one, as in locale/<code>.mo, and a Kind without a case in the switch would give an empty list.
std::vector<std::string> outputsOf(const Asset& a) {
  std::vector<std::string> files;
  // Appends one name for each entry of eng::kPictureScales, so a scale added there shows up in
  // these lists too.
  auto everyScale = [&](const std::string& file) {
    for (int scale : eng::kPictureScales) files.push_back(eng::scaledFileName(file, scale));
  };
  switch (a.row->kind) {
    case Kind::Skeleton: {
      // Counts on a five-character suffix: "Mom.json" has 8 characters, so the first 3, "Mom",
      // remain.
      std::string base = a.name.substr(0, a.name.size() - 5);  // drop ".json"
      // This assignment replaces the whole list, so it must come before everyScale() appends the
      // pages. The JSON and atlas are listed once because one layout serves the page at each
      // scale.
      files = {base + ".json", base + ".atlas"};
      everyScale(base + ".png");
      break;
    }
    // Cuts the four characters of ".ttf" or ".otf" and names the licence after the game's file,
    // not the source: Comfortaa-Bold.ttf gives Comfortaa-Bold-LICENSE.txt. An extension of another
    // length would leave a wrong base.
    case Kind::Font: files = {a.name, a.name.substr(0, a.name.size() - 4) + "-LICENSE.txt"}; break;
    // A particle file carries its texture inside, so it needs one version per scale just as a
    // picture does.
    case Kind::Picture:
    case Kind::Particle: everyScale(a.name); break;
    case Kind::Sound:
    case Kind::Catalogue: files = {a.name}; break;
  }
  return files;
}

}  // namespace assetgen
