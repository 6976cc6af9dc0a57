// How controls look beyond the toolkit's theme: coloured buttons keep a
// readable label, every control that has the keyboard focus shows a ring
// around it, and warnings are written in a red that stays readable on the
// windows' light backgrounds.
#pragma once

#include <wx/colour.h>

class wxButton;
class wxWindow;

// Gives button the background colour and a label colour that reads well on
// it (black or white, whichever stands out more). An invalid colour gives
// the button back the theme's colours.
void lbSetButtonColour(wxButton* button, const wxColour& background);

// The label colour lbSetButtonColour gives a background: black or white.
wxColour lbReadableOn(const wxColour& background);

// The contrast ratio of two colours (1 to 21), as accessibility guidelines
// measure it.
double lbContrast(const wxColour& a, const wxColour& b);

// The red of warnings written on the windows' backgrounds (the text
// "Text ist geändert, bitte speichern!", accounts left out).
wxColour lbWarningText();

// Once at start: a clearly visible ring around the control that has the
// keyboard focus (buttons, fields, choices, check boxes, lists, tabs), also
// on coloured buttons.
void lbInstallFocusRing();
