/*
 * Extends the shared export dialog by the DTD file and passes year, target and DTD to
 * lbExportZ3(). The constructor presets both paths from the options stored for the open database.
 * On export the base class first calls prepare(), which checks the DTD and stores both paths, and
 * later run().
 */
#include "gui/exchange/lbZ3Dia.h"

#include "core/exchange/lbZ3.h"
#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>

// Naming lbExportDia as the base keeps its entries for the export and directory buttons in effect.
wxBEGIN_EVENT_TABLE(lbZ3Dia, lbExportDia)
    EVT_BUTTON(lbZ3Dia::ID_PICK_DTD, lbZ3Dia::OnPickDtd)
wxEND_EVENT_TABLE()

lbZ3Dia::lbZ3Dia(wxWindow* parent) : lbExportDia(parent, U("Datenträgerüberlassung (Z3)")) {
    lbZ3Options stored;
    lbReadZ3Options(database(), stored);

    auto* dtdRow = new wxBoxSizer(wxHORIZONTAL);
    dtdRow->Add(new wxStaticText(this, wxID_ANY, "DTD-Datei"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_dtd = new wxTextCtrl(this, ID_DTD, stored.dtd, wxDefaultPosition, wxSize(380, -1));
    dtdRow->Add(m_dtd, 1, wxRIGHT, 4);
    dtdRow->Add(new wxButton(this, ID_PICK_DTD, U("…"), wxDefaultPosition, wxSize(36, -1)));

    auto* note =
        new wxStaticText(this, wxID_ANY,
                         U("Die Tabellen des Jahres mit index.xml nach dem Beschreibungsstandard; die DTD "
                           "des Standards\nvom Herausgeber wird unverändert daneben gelegt."));

    auto* fields = new wxBoxSizer(wxVERTICAL);
    // Presets the year before the current one: 2025 when opened in 2026.
    fields->Add(yearRow(lbNow().GetYear() - 1), 0, wxBOTTOM, 10);
    fields->Add(note, 0, wxBOTTOM, 10);
    fields->Add(dtdRow, 0, wxEXPAND);
    // Has to be created before finish(), which otherwise makes an empty field and the stored
    // target would not be shown.
    m_dir = new wxTextCtrl(this, ID_DIR, stored.target, wxDefaultPosition, wxSize(380, -1));
    finish(fields);
}

wxString lbZ3Dia::dtd() const {
    return wxString(m_dtd->GetValue()).Trim(true).Trim(false);
}

wxString lbZ3Dia::prepare(const wxString& db, const wxString& dir) {
    // An empty DTD field passes; only a name without a file is refused, and that before the
    // options are written, so the stored path survives.
    if (!dtd().empty() && !wxFileName::FileExists(dtd()))
        return U("Die DTD-Datei \"") + dtd() + U("\" gibt es nicht.");
    if (!lbWriteZ3Options(db, {dir, dtd()}))
        return lbWriteErrorText(lbDbPaths(db).templatesFile(lbZ3ConfName), errno);
    return wxString();
}

lbExportResult lbZ3Dia::run(const wxString& db, const wxString& dir) {
    return lbExportZ3(db, dir, year(), dtd());
}

void lbZ3Dia::OnPickDtd(wxCommandEvent&) {
    wxFileDialog dlg(this, U("DTD-Datei wählen"), wxFileName(dtd()).GetPath(), wxString(),
                     "DTD-Dateien (*.dtd)|*.dtd", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dlg.ShowModal() == wxID_OK)
        m_dtd->SetValue(dlg.GetPath());
}
