#pragma once

// Lets Qt scale every window with the display, before the application object
// exists (Qt reads these settings when it creates it).
//
// Every size in the program is given in pixels of a 96 DPI display and every
// font in points. Qt turns the display's DPI (Windows' scaling, Xft.dpi or
// QT_FONT_DPI on Linux) into a device pixel ratio of exactly DPI / 96 and
// hands the program a logical DPI of 96: pixel sizes and fonts then grow
// together, at 125 % and 150 % as at 200 %, and a 96 DPI display keeps the
// exact look it always had. Rounding the ratio to a whole number would give
// fonts and sizes different factors at fractional scales. Images are drawn at
// the screen's ratio, so the gear stays sharp.
void prepareDisplayScaling();
