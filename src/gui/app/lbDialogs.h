// Message boxes, questions and where dialogs open. Every message of the
// program is a modal box with one OK button, a German text and a short
// German title; it is made without a parent window, and the toolkit makes
// the active window (the main frame, or the dialog the message comes from)
// its owner, on whose middle it opens. Questions say "Ja" and "Nein".
// Dialogs open centred on the window they belong to and wide enough for
// their title, under every window manager (a plain one puts a window
// without a position at the screen's top-left corner).
#pragma once

#include <wx/string.h>

class wxBoxSizer;
class wxDialog;
class wxSizer;
class wxTopLevelWindow;
class wxWindow;

// A message box: text, title, one OK button.
void lbMessage(const wxString& text, const wxString& title);

// A question with the buttons "Ja" and "Nein", and "Abbrechen" as well
// with withCancel; "Ja" is the default unless noDefault. parent, when
// given, owns it (else the active window). Returns wxYES, wxNO or wxCANCEL.
int lbAsk(const wxString& text, const wxString& title, bool withCancel = false, wxWindow* parent = nullptr,
          bool noDefault = false);
// lbAsk answered "Ja".
bool lbAskYes(const wxString& text, const wxString& title, wxWindow* parent = nullptr);

// The window a dialog belongs to: the top-level window of its parent when
// that is on the screen, else the program's main window (null when there
// is none).
wxWindow* lbDialogOwner(const wxTopLevelWindow* dialog);

// Widens dialog to its title where the title would be cut, and centres it
// on its owner (lbDialogOwner), within the screen. Dialogs call it at the
// end of their constructor, once their size is known; modal dialogs get it
// again when shown (lbInstallDialogPlacement), modeless ones from their
// constructor only.
void lbPlaceDialog(wxTopLevelWindow* dialog);

// The width dialog needs so that the window manager shows its whole title.
int lbTitleWidth(const wxTopLevelWindow* dialog);

// A row of the buttons "Ok" (wxID_OK) and "Abbruch" (wxID_CANCEL), gap
// pixels apart.
wxBoxSizer* lbOkCancelRow(wxWindow* dialog, int gap);

// Makes window no wider and no taller than the screen's free area.
void lbFitToScreen(wxTopLevelWindow* window);

// The layout of a dialog that edits a list row by row: the list, below it
// the fields of the chosen row, then the row of edit buttons, which gets
// "Ok" (wxID_OK) and "Abbruch" (wxID_CANCEL) at its right; no larger than
// the screen (lbFitToScreen).
void lbLayoutListEditor(wxDialog* dialog, wxWindow* list, wxSizer* fields, wxBoxSizer* buttons);

// Once at start: every modal dialog is placed (lbPlaceDialog) when it is
// shown, and the toolkit's own boxes (messages, file and directory
// choosers) are centred on their owner and wide enough for their title.
void lbInstallDialogPlacement();
