// Chooser of a statement structure file: a drop-down list of the structure
// files of one statement kind (0 profit and loss, "Bilanz/XML"; 1 balance
// sheet, "Bilanz/BDF"), the file remembered in the settings, and the
// download of the reference structures one file per step.
#pragma once

#include <wx/choice.h>

class lbNotebook;

class lbGuvX : public wxChoice {
public:
    // Creates the control (wide enough for the reference names) and lists the files.
    lbGuvX(wxWindow* parent, wxWindowID id, int kind);

    int kind() const { return m_kind; }

    // Lists the files of the kind's directory again, sorted without regard
    // to case, and selects the name that was selected before (without
    // regard to case; the first name when none was; nothing when it is
    // gone). Without a database the list stays as it is. The number of names.
    int loadNames();
    // Selects the file remembered in the settings when it is listed; true
    // when any file is selected afterwards.
    bool selFile();
    // Remembers the selected file in the settings; false when none is selected.
    bool noteFile();
    // One step of the reference download: steps 0 to 2 ask the notebook for
    // that reference file of the kind (from the download address of the
    // settings); step 3 only lists the files again.
    void bringFiles(lbNotebook* notebook, int step);

    // Selects the file named name (without regard to case); false when it is
    // not listed.
    bool selectName(const wxString& name);
    // The selected file's name, empty when none.
    wxString selectedName() const;

private:
    int m_kind;
    int m_noted = -1; // index of the file remembered in the settings
};
