// SPDX-License-Identifier: GPL-3.0-or-later
// Painters of every picture, grouped by the scene that shows them. Each draws on a transparent
// surface of the size the manifest gives; see manifest.cpp for sizes and why they were chosen.
#pragma once

#include <cairo.h>

namespace assetgen {

#define QB_PAINTER(name) void name(cairo_t* cr, int w, int h, int index)

// pictures_menus.cpp: title, selection screen, overlay panel, hand hint, shared bits
QB_PAINTER(paintTitleBackground);
QB_PAINTER(paintTitleLogo);
QB_PAINTER(paintPlayButton);
QB_PAINTER(paintMainSoundOn);
QB_PAINTER(paintMainSoundOff);
QB_PAINTER(paintRateButton);
QB_PAINTER(paintMoreApps);
QB_PAINTER(paintSelectionBackground);
QB_PAINTER(paintRays);
QB_PAINTER(paintHomeButton);
QB_PAINTER(paintActivityIcon);
QB_PAINTER(paintNextArrow);
QB_PAINTER(paintPrevArrow);
QB_PAINTER(paintLights);
QB_PAINTER(paintDoneSticker);
QB_PAINTER(paintSettingButton);
QB_PAINTER(paintShareButton);
QB_PAINTER(paintMenuButton);
QB_PAINTER(paintGrownupsButton);
QB_PAINTER(paintSpeakerOn);
QB_PAINTER(paintSpeakerOff);
QB_PAINTER(paintHand);
QB_PAINTER(paintTransparent);
QB_PAINTER(paintToolBar);
QB_PAINTER(paintSidePanel);
QB_PAINTER(paintDrop);
QB_PAINTER(paintStarSprite);
// The logo's bee, its body centred on (cx, cy) and `s` across (the logo's is 62).
void bee(cairo_t* cr, double cx, double cy, double s);

// pictures_icon.cpp: the program's icon, the logo's bee on a sky tile
QB_PAINTER(paintAppIcon);

// pictures_bath.cpp
QB_PAINTER(paintBathBackground);
QB_PAINTER(paintTub);
QB_PAINTER(paintTubFront);
QB_PAINTER(paintBackWater);
QB_PAINTER(paintFrontWater);
QB_PAINTER(paintShampoo);
QB_PAINTER(paintShampooUse);
QB_PAINTER(paintSoap);
QB_PAINTER(paintSoapUse);
QB_PAINTER(paintTowelFolded);
QB_PAINTER(paintTowelUnfold);
QB_PAINTER(paintShowerStick);
QB_PAINTER(paintToyTool);
QB_PAINTER(paintShampooBubble);
QB_PAINTER(paintSoapBubble);
QB_PAINTER(paintDirt);

// pictures_items.cpp: the families of ten (toys, foods, pacifiers) and the six fruits
QB_PAINTER(paintBathToy);
QB_PAINTER(paintBathToyButton);
QB_PAINTER(paintSleepToyButton);
QB_PAINTER(paintFood);
QB_PAINTER(paintPacifierButton);
QB_PAINTER(paintFruit);

// pictures_checkup.cpp
QB_PAINTER(paintOxygenTank);
QB_PAINTER(paintTissueBox);
QB_PAINTER(paintCheckupTool);
QB_PAINTER(paintPill);
QB_PAINTER(paintPressureScreen);
QB_PAINTER(paintHappyFace);
QB_PAINTER(paintCreamOnBelly);
QB_PAINTER(paintCreamInUse);
QB_PAINTER(paintUltrasoundMonitor);
QB_PAINTER(paintUltrasoundBaby);
QB_PAINTER(paintCongratulations);
QB_PAINTER(paintBigRays);
QB_PAINTER(paintStethoscopeLong);
QB_PAINTER(paintHeartRate);
QB_PAINTER(paintHeart);
QB_PAINTER(paintOxygenMaskUse);
QB_PAINTER(paintUltrasoundWire);
QB_PAINTER(paintStethoscopeUse);
QB_PAINTER(paintTowelImage);

// pictures_feeding.cpp: the room, the feeding tools, the big glass and the phone
QB_PAINTER(paintRoomBackground);
QB_PAINTER(paintPhoneTool);
QB_PAINTER(paintGlassTool);
QB_PAINTER(paintFoodBowl);
QB_PAINTER(paintPanelArrow);
QB_PAINTER(paintBigGlass);
QB_PAINTER(paintGlassStraw);
QB_PAINTER(paintGlassDrink);
QB_PAINTER(paintGlassFront);
QB_PAINTER(paintIceCream);
QB_PAINTER(paintHeadphoneNotice);
QB_PAINTER(paintMainPhone);
QB_PAINTER(paintSongIcon);
QB_PAINTER(paintSongNext);
QB_PAINTER(paintSongPrev);
QB_PAINTER(paintSongPlay);
QB_PAINTER(paintSongPause);
QB_PAINTER(paintSongProgress);
QB_PAINTER(paintProgressKnob);

// pictures_juice.cpp
QB_PAINTER(paintJuiceBackground);
QB_PAINTER(paintBlenderJar);
QB_PAINTER(paintBlenderJarFront);
QB_PAINTER(paintJarLiquid);
QB_PAINTER(paintBlenderBase);
QB_PAINTER(paintBlenderLid);
QB_PAINTER(paintBlenderButtonOff);
QB_PAINTER(paintBlenderButtonOn);
QB_PAINTER(paintMilkCartonClosed);
QB_PAINTER(paintMilkCartonOpen);
QB_PAINTER(paintMilkStream);
QB_PAINTER(paintJuiceFlow);
QB_PAINTER(paintWhipper);

// pictures_bedtime.cpp: bedroom, milk station
QB_PAINTER(paintBedroomBackground);
QB_PAINTER(paintBed);
QB_PAINTER(paintBlanketClosed);
QB_PAINTER(paintBlanketOpen);
QB_PAINTER(paintLampTable);
QB_PAINTER(paintBabyBottleTool);
QB_PAINTER(paintPacifierTool);
QB_PAINTER(paintTeddyTool);
QB_PAINTER(paintLampOff);
QB_PAINTER(paintLampOn);
QB_PAINTER(paintMilkMark);
QB_PAINTER(paintThumbPanel);
QB_PAINTER(paintNightOverlay);
QB_PAINTER(paintFeedingBottle);
QB_PAINTER(paintMilkStationBackground);
QB_PAINTER(paintPowderTin);
QB_PAINTER(paintSpoon);
QB_PAINTER(paintSpoonWithPowder);
QB_PAINTER(paintBottleFront);
QB_PAINTER(paintBottleBack);
QB_PAINTER(paintBottlePowder);
QB_PAINTER(paintBottleWater);
QB_PAINTER(paintBottleMilk);
QB_PAINTER(paintBottleCap);
QB_PAINTER(paintJug);
QB_PAINTER(paintJugPouring);
QB_PAINTER(paintWaterFlow);
QB_PAINTER(paintPowderFall);

// Items shared with the skeletons: a pacifier or a cuddly toy drawn centred in a box of
// w x h, without a button behind it.
void drawPacifier(cairo_t* cr, double cx, double cy, double size, int index);
void drawSleepToy(cairo_t* cr, double cx, double cy, double size, int index);
void drawMilkMark(cairo_t* cr, double cx, double cy, double w, double h);

}  // namespace assetgen
