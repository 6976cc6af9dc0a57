// The program's only top-level window: menu bar, the open database in the
// title, the work panel, and the menu commands.
#pragma once

#include <wx/frame.h>

class lbMenuBar;
class lbPanel;

class lbFrame : public wxFrame {
public:
    lbFrame(const wxString& title, const wxPoint& pos, const wxSize& size);

    void setAppName(const wxString& name) { m_appName = name; }
    // Shows name in square brackets after the title's own text.
    void setFileName(const wxString& name);
    void enableDelBa(bool flag);
    // Lets the user choose a directory and creates or opens the database
    // there, stored as "dbpath" for the next start; this process stays on
    // the database it has open. False when nothing was chosen or the choice
    // could not be stored (reported).
    bool newOrder();
    // Reads the optional-window options into values and ticks the menu items;
    // returns whether "ShoWin.conf" exists.
    bool checkWins(wxArrayString& values);

    lbMenuBar* menuBar() const { return m_menuBar; }
    lbPanel* panel() const { return m_panel; }

    void OnNewBase(wxCommandEvent& event);
    void OnDelBase(wxCommandEvent& event);
    void OnVoDia(wxCommandEvent& event);
    void OnTaxKeys(wxCommandEvent& event);
    void OnSaveD(wxCommandEvent& event);
    // "Sicherung einspielen…": a backup into a new or empty directory, which
    // can then be opened in a window of its own.
    void OnRestore(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnKL(wxCommandEvent& event);
    void OnCheckWi(wxCommandEvent& event);
    void OnVA(wxCommandEvent& event);
    void OnPW(wxCommandEvent& event);
    // "Umsatzsteuer-Voranmeldung…": the dialog of the VAT return figures.
    void OnUStVA(wxCommandEvent& event);
    void OnEInvoice(wxCommandEvent& event);
    void OnDatevExport(wxCommandEvent& event);
    void OnZ3Export(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    // Closing by menu, close box or keyboard: asks first while something
    // typed is not saved.
    void OnClose(wxCloseEvent& event);
    // "Verfahrensdokumentation": the template written into "Archiv", its
    // path (or the write error) in a message box.
    void writeProcedureDoc();

private:
    lbMenuBar* m_menuBar;
    lbPanel* m_panel;
    wxString m_appName;
    // What newOrder chose, and the "dbpath" that was stored before it.
    wxString m_chosenDb;
    wxString m_storedDb;

    wxDECLARE_EVENT_TABLE();
};

// Exchanges text with the focused text field: with read set, text receives
// the field's content; otherwise the field's content is replaced by text.
// Any other focused window is left alone.
void stFocusText(wxString& text, bool read);

// The size the frame opens with: 1210 pixels wide and at least 760 high
// (from the toolkit's default height), both within the screen's free area
// (display), so that a small screen shows the whole window.
wxSize lbOpeningSize(int defaultHeight, const wxSize& display);

// Size in pixels of the program icon in the About box.
constexpr int lbAboutIconSize = 64;

// The main frame once it is shown.
extern lbFrame* glFrame;

// The option keys of the optional work windows, in menu order, then "".
extern const char* const stWns[];
