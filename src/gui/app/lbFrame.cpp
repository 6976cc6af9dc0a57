#include "gui/app/lbFrame.h"

#include "core/app/lbFu.h"
#include "core/app/lbWinKind.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbProcedureDoc.h"
#include "core/entry/lbVorlF.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbBuConf.h"
#include "core/store/lbConf.h"
#include "core/store/lbDbLock.h"
#include "core/store/lbFile.h"
#include "core/store/lbMz.h"
#include "core/store/lbRestore.h"
#include "gui/app/lbAbW.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbMenuBar.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/app/lbProcess.h"
#include "gui/app/lbStartup.h"
#include "gui/audit/lbCheckDia.h"
#include "gui/audit/lbLogDia.h"
#include "gui/audit/lbSealDia.h"
#include "gui/balances/lbOverviewPanel.h"
#include "gui/entry/lbFaWin.h"
#include "gui/entry/lbStSchlD.h"
#include "gui/entry/lbVorlD.h"
#include "gui/exchange/lbBankDia.h"
#include "gui/exchange/lbDatevDia.h"
#include "gui/exchange/lbUStVADia.h"
#include "gui/exchange/lbZ3Dia.h"
#include "gui/statements/lbAssignDia.h"
#include "gui/store/lbColumnWidths.h"

#include <wx/aboutdlg.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <memory>

lbFrame* glFrame = nullptr;

// The position of a name is its link to the menu: entry i belongs to ID_SHOW_FIRST + i, so "GuVWi"
// at index 2 goes with ID_SHOW_FIRST + 2. Both checkWins and OnCheckWi rely on this, so a change
// of order or length here needs the same change in the menu IDs. The empty string ends the loop in
// checkWins.
const char* const stWns[] = {"SaBestWi", "SaGuVWi", "GuVWi", "BilaWi", "EBKWi", ""};

wxBEGIN_EVENT_TABLE(lbFrame, wxFrame)
    EVT_MENU(ID_NEWBASE, lbFrame::OnNewBase)
    EVT_MENU(ID_DELBASE, lbFrame::OnDelBase)
    EVT_MENU(ID_VORLAGEN, lbFrame::OnVoDia)
    EVT_MENU(ID_STEUER, lbFrame::OnTaxKeys)
    EVT_MENU(ID_SAVED, lbFrame::OnSaveD)
    EVT_MENU(ID_SAVEDIR, lbFrame::OnSaveD)
    EVT_MENU(ID_RESTORE, lbFrame::OnRestore)
    EVT_MENU(wxID_EXIT, lbFrame::OnQuit)
    EVT_MENU(ID_COPY, lbFrame::OnCopy)
    EVT_MENU(ID_PASTE, lbFrame::OnPaste)
    EVT_MENU(ID_KONTEN_AKT, lbFrame::OnKL)
    EVT_MENU_RANGE(ID_SHOW_FIRST, ID_SHOW_LAST, lbFrame::OnCheckWi)
    EVT_MENU(ID_VERZ, lbFrame::OnVA)
    EVT_MENU(ID_ANLEITUNG, lbFrame::OnPW)
    EVT_MENU(ID_USTVA, lbFrame::OnUStVA)
    EVT_MENU(ID_DATEV_EXPORT, lbFrame::OnDatevExport)
    EVT_MENU(ID_Z3_EXPORT, lbFrame::OnZ3Export)
    EVT_MENU(wxID_ABOUT, lbFrame::OnInfo)
    EVT_CLOSE(lbFrame::OnClose)
wxEND_EVENT_TABLE()

namespace {
lbFile* store() {
    return lbF ? lbF->file : nullptr;
}

wxString dbPath() {
    return store() ? store()->getDB() : wxString();
}

// Masked password entry; false on Cancel.
bool askPassword(wxWindow* parent, const wxString& title, const wxString& prompt, wxString& entered) {
    wxPasswordEntryDialog dlg(parent, prompt, title, wxString(), wxOK | wxCANCEL | wxCENTRE);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    entered = dlg.GetValue();
    return true;
}

void message(const wxString& text, const wxString& title) {
    lbMessage(text, title);
}

// A setting that could not be stored; whatever depended on it is not done.
void settingFailed() {
    message(wxString::FromUTF8("Die Einstellung konnte nicht gespeichert werden."), "Lodo");
}
} // namespace

lbFrame::lbFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    m_menuBar = new lbMenuBar(this);
    if (!lbAbOb)
        lbAbOb = new lbAbW();
    if (!oBuConf)
        oBuConf = new lbBuConf([] { return dbPath(); });

    wxString name;
    if (dbPath().empty()) {
        m_menuBar->enaDelB(false);
        name = wxString::FromUTF8("Zuerst im Menu Verzeichnis wählen!");
    } else {
        m_menuBar->enaDelB(true);
        name = dbPath();
    }
    setFileName(name);

    m_panel = new lbPanel(this);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { lbAskAndSaveOverview(this); }, ID_SAVE_OVERVIEW);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { lbAssignUnassigned(this); }, ID_ASSIGN_ACCOUNTS);
    // The audit trail: seals, the check of the books, the change log, the
    // Verfahrensdokumentation.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { lbSealPeriod(this, false); }, ID_SEAL_MONTH);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { lbSealPeriod(this, true); }, ID_SEAL_YEAR);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { lbCheckBooks(this); }, ID_CHECK_BOOKS);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (dbPath().empty())
                return;
            lbLogDia dlg(this);
            dlg.ShowModal();
        },
        ID_CHANGE_LOG);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { writeProcedureDoc(); }, ID_PROCEDURE_DOC);
    Bind(wxEVT_MENU, &lbFrame::OnEInvoice, this, ID_EINVOICE);
    // A bank statement booked through the entry window's save road; the
    // entry window then shows its journal afresh.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (lbImportBankStatement(this) > 0 && m_panel && m_panel->notebook())
                if (auto* entry = dynamic_cast<lbFaWin*>(m_panel->notebook()->getNWin(WK_ENTRY)))
                    entry->loadList();
        },
        ID_BANK_IMPORT);
    // Short confirmations of the work windows ("Buchung gespeichert: ...").
    CreateStatusBar();
    SetIcons(lbProgramIcons());
    // The toolkit's default height leaves no room for the work windows' lists;
    // open tall enough to use them, within the screen.
    SetSize(lbOpeningSize(GetSize().GetHeight(), wxGetClientDisplayRect().GetSize()));
}

// The display limit is applied last and therefore wins over the minimum height. A default height
// of 500 gives 1210 x 760 on a 1920 x 1080 area, but 1024 x 700 on one of that size; a default of
// 900 is kept on the larger one.
wxSize lbOpeningSize(int defaultHeight, const wxSize& display) {
    return {std::min(1210, display.GetWidth()), std::min(std::max(defaultHeight, 760), display.GetHeight())};
}

// Replaces the bracketed part instead of adding a second one. For "Lodo [/a]" the bracket is at 5,
// Left(4) leaves "Lodo", and the new name follows as " [/b]". An empty name only removes the old
// part, and a bracket at position 0 leaves no base title.
void lbFrame::setFileName(const wxString& name) {
    wxString title = GetTitle();
    int bracket = title.Find('[');
    if (bracket != wxNOT_FOUND)
        title = title.Left(bracket > 0 ? bracket - 1 : 0);
    if (!name.empty())
        title += " [" + name + "]";
    SetTitle(title);
}

void lbFrame::enableDelBa(bool flag) {
    m_menuBar->enaDelB(flag);
}

bool lbFrame::newOrder() {
    wxDirDialog dlg(this, wxString::FromUTF8("Datenverzeichnis wählen"), wxString());
    if (dlg.ShowModal() != wxID_OK)
        return false;
    wxString path = dlg.GetPath();
    if (path.empty() || !store() || !store()->conf())
        return false;
    lbConf* conf = store()->conf();
    conf->lbReadPath(m_storedDb);
    const wxString running = store()->getDB();
    const bool made = store()->newDB(path);
    store()->setDB(running); // the new process opens path, this one stays
    wxString stored;
    conf->lbReadPath(stored);
    if (made && stored != path) {
        // The new process would open another database than the one chosen.
        settingFailed();
        return false;
    }
    if (!made) // the new process starts with the database stored before
        message(wxString::FromUTF8("Das Verzeichnis \"") + path +
                    wxString::FromUTF8("\"\nkonnte nicht angelegt werden."),
                "Lodo");
    m_chosenDb = path;
    return true;
}

bool lbFrame::checkWins(wxArrayString& values) {
    // The names go into readBuN by position, and the same positions are used afterwards to tick
    // the menu items, so the order of values must not change in between. Ticks are only set here,
    // never removed.
    values.clear();
    for (int i = 0; stWns[i][0] != '\0'; ++i)
        values.Add(stWns[i]);
    bool exists = oBuConf && oBuConf->readBuN(values, 1);
    for (size_t i = 0; i < values.size(); ++i)
        if (lbIsWindowShown(values[i]))
            m_menuBar->checkShowWi(ID_SHOW_FIRST + static_cast<int>(i), true);
    return exists;
}

void lbFrame::OnNewBase(wxCommandEvent&) {
    wxString pw;
    if (!askPassword(this, "Neue Datenbank", "Passwort erstellen:", pw))
        return;
    // A database whose password is not stored would open without it.
    if (!store() || !store()->conf() || !store()->conf()->lbWritePW(pw)) {
        settingFailed();
        return;
    }
    const wxString previous = dbPath();
    if (!newOrder())
        return;
    // This process keeps its database, its lock and the menu until the new
    // one has started. The lock is handed over first only when the new
    // process opens the same directory (it would find it held).
    const bool same =
        !previous.empty() && wxFileName::DirName(previous).SameAs(wxFileName::DirName(m_chosenDb));
    if (same)
        lbUnlockDatabase(previous);
    wxArrayString argv;
    argv.Add(lbOwnExecutable());
    if (!lbLaunch(argv)) {
        // Everything as it was: the stored database, the lock.
        store()->conf()->lbWritePath(m_storedDb);
        const bool relocked = !same || lbLockDatabase(previous) == lbLockState::Held;
        message(wxString::FromUTF8("Lodo konnte nicht neu gestartet werden.\nBitte das Programm "
                                   "von Hand neu starten."),
                "Lodo");
        if (!relocked)
            message(lbDatabaseBusyMessage(), "Lodo");
        return;
    }
    enableDelBa(true);
    // The new process takes the lock of its database; this one posts no more.
    if (!previous.empty() && !same)
        lbCloseDatabase(previous);
    Close(true);
}

void lbFrame::OnDelBase(wxCommandEvent&) {
    wxString pw;
    if (!askPassword(this, wxString::FromUTF8("Datenbank löschen"), "Passwort eingeben:", pw))
        return;
    if (!store() || !store()->conf() || !store()->conf()->lbCheckPW(pw))
        return;
    if (!store()->delDB()) {
        settingFailed();
        return;
    }
    enableDelBa(false);
}

void lbFrame::OnVA(wxCommandEvent&) {
    wxString pw;
    if (!askPassword(this, "Verzeichnis", "Passwort eingeben:", pw))
        return;
    if (!store() || !store()->conf() || !store()->conf()->lbCheckPW(pw) || dbPath().empty())
        return;
    wxArrayString argv;
    argv.Add("xdg-open");
    argv.Add(dbPath());
    // Not there at all, or there but finding no file manager to start.
    const auto noFileManager = [] {
        message(wxString::FromUTF8("Der Dateimanager konnte nicht gestartet werden."), "Lodo");
    };
    if (!lbLaunch(argv, [noFileManager](int) { noFileManager(); }))
        noFileManager();
}

void lbFrame::OnVoDia(wxCommandEvent&) {
    lbVorlD dlg(this);
    // The conditions are ordered so that saveVorl runs only after OK with real changes; the
    // message therefore appears only for a failed save, not for Cancel or an unchanged dialog.
    if (dlg.ShowModal() == wxID_OK && dlg.isModified() && !dlg.saveVorl())
        message(lbVorlMessage(lbVorlFileError), lbVorlTitle);
}

void lbFrame::OnTaxKeys(wxCommandEvent&) {
    if (dbPath().empty()) {
        message(wxString::FromUTF8("Zuerst im Menu Verzeichnis wählen!"), lbTaxKeyTitle);
        return;
    }
    lbStSchlD dlg(this);
    dlg.ShowModal();
}

void lbFrame::OnSaveD(wxCommandEvent& event) {
    const wxString db = dbPath();
    if (db.empty() || !store() || !store()->conf())
        return;
    lbConf* conf = store()->conf();
    wxString backupDir = lbBackupDir(*conf);
    if (event.GetId() == ID_SAVEDIR || backupDir.empty()) {
        const wxString start = lbBackupStartDir(backupDir, db);
        if (!start.empty())
            wxSetWorkingDirectory(start);
        wxDirDialog dlg(this, "Datensicherung", start);
        if (dlg.ShowModal() != wxID_OK || dlg.GetPath().empty())
            return;
        backupDir = dlg.GetPath();
    }
    switch (lbBackupTakeDir(*conf, backupDir, db)) {
    case lbBackupDirRefused:
        return; // the database directory itself, without a word
    case lbBackupDirNotStored:
        settingFailed(); // the backup is made all the same
        break;
    case lbBackupDirStored:
        break;
    }

    // A large database takes a while: show how far the backup is.
    std::unique_ptr<wxProgressDialog> progress;
    const lbBackupResult result = lbBackup(db, backupDir, [&](size_t done, size_t total) {
        if (!progress)
            progress = std::make_unique<wxProgressDialog>("Datensicherung", "Daten werden gesichert ...",
                                                          static_cast<int>(total), this,
                                                          wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        progress->Update(static_cast<int>(done));
        return true;
    });
    progress.reset();
    // A database with nothing in it is not archived, without a word.
    if (result.code == lbMzNoFiles)
        return;
    const lbMzMessage msg = result.message(db);
    // A written archive goes into the change log with its hash and the
    // chain's head it holds.
    if (result.code == lbMzOk)
        lbAuditLogBackup(db, result.archive);
    if (!msg.text.empty())
        // A written archive is named, on the line after the confirmation.
        message(result.code == lbMzOk ? msg.text + result.archive : msg.text, msg.title);
}

void lbFrame::OnRestore(wxCommandEvent&) {
    const wxString db = dbPath();
    const wxString title = "Sicherung einspielen";
    // The chooser starts where the backups are, or beside the database.
    wxString start = store() && store()->conf() ? lbBackupDir(*store()->conf()) : wxString();
    if (start.empty() && !db.empty())
        start = lbBackupStartDir(wxString(), db);
    wxFileDialog choose(this, title, start, wxString(), "Zip-Archive (*.zip)|*.zip|Alle Dateien (*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (choose.ShowModal() != wxID_OK || choose.GetPath().empty())
        return;
    const wxString zip = choose.GetPath();
    wxDirDialog target(this, wxString::FromUTF8("Neues oder leeres Verzeichnis für die Sicherung wählen"),
                       db.empty() ? wxFileName(zip).GetPath() : lbBackupStartDir(wxString(), db));
    if (target.ShowModal() != wxID_OK || target.GetPath().empty())
        return;
    const wxString dir = target.GetPath();

    std::unique_ptr<wxProgressDialog> progress;
    const lbRestoreResult result = lbRestoreBackup(zip, dir, [&](size_t done, size_t total) {
        if (!progress)
            progress = std::make_unique<wxProgressDialog>(title, "Sicherung wird eingespielt ...",
                                                          static_cast<int>(total), this,
                                                          wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        progress->Update(static_cast<int>(done));
        return true;
    });
    progress.reset();
    const lbMzMessage msg = result.message(zip, dir);
    if (result.code != lbRestoreOk) {
        message(msg.text, msg.title);
        return;
    }
    // The restored books are a database of their own: opened, if wanted,
    // in a second window, while this one stays with its database.
    if (!lbAskYes(msg.text + wxString::FromUTF8("\n\nDie eingespielte Datenbank jetzt in einem neuen "
                                                "Lodo-Fenster öffnen?"),
                  msg.title))
        return;
    wxArrayString argv;
    argv.Add(lbOwnExecutable());
    argv.Add(dir);
    if (!lbLaunch(argv))
        message(wxString::FromUTF8(
                    "Lodo konnte nicht gestartet werden.\nDie eingespielte Datenbank liegt in \"") +
                    dir + "\".",
                "Lodo");
}

void lbFrame::writeProcedureDoc() {
    const wxString db = dbPath();
    if (db.empty())
        return;
    wxString path, error;
    if (lbWriteProcedureDoc(db, path, error))
        message(wxString::FromUTF8("Die Vorlage der Verfahrensdokumentation wurde geschrieben:\n") + path +
                    wxString::FromUTF8("\nBitte die gekennzeichneten Stellen ergänzen."),
                "Verfahrensdokumentation");
    else
        message(error, "Verfahrensdokumentation");
}

void lbFrame::OnQuit(wxCommandEvent&) {
    Close(false);
}

void lbFrame::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && m_panel && m_panel->notebook() && m_panel->notebook()->hasUnsavedChanges() &&
        !lbAskYes(wxString::FromUTF8("Es gibt ungespeicherte Änderungen.\nTrotzdem beenden?"), "Lodo",
                  this)) {
        event.Veto();
        return;
    }
    // Column widths changed without a drag (a double click on an edge).
    lbStoreColumnWidths();
    event.Skip();
}

// Moves text between the caller and the focused input field: out of the field when read is true,
// into it otherwise. "text" is the default window name of wxTextCtrl, so controls with another
// name are passed over even if they accept text. Without a suitable field text stays unchanged.
// Writing replaces the whole content, not just the selection: pasting "5" over "119,00" leaves
// "5".
void stFocusText(wxString& text, bool read) {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || focus->GetName() != "text")
        return;
    auto* field = dynamic_cast<wxTextEntry*>(focus);
    if (!field)
        return;
    if (read)
        text = field->GetValue();
    else
        field->SetValue(text);
}

void lbFrame::OnCopy(wxCommandEvent&) {
    wxString text;
    stFocusText(text, true);
    if (lbAbOb)
        lbAbOb->copyCli(text);
}

void lbFrame::OnPaste(wxCommandEvent&) {
    wxString text;
    // text starts out empty, so pasteCli returns true only when the clipboard supplied some text;
    // an empty clipboard cannot blank the field.
    if (lbAbOb && lbAbOb->pasteCli(text))
        stFocusText(text, false);
}

void lbFrame::OnKL(wxCommandEvent&) {
    if (lbF && lbF->ini)
        lbF->ini->readIniLi();
}

void lbFrame::OnCheckWi(wxCommandEvent& event) {
    const int index = event.GetId() - ID_SHOW_FIRST;
    if (index < 0 || index > ID_SHOW_LAST - ID_SHOW_FIRST)
        return;
    const bool on = m_menuBar->IsChecked(event.GetId());
    if (oBuConf && !oBuConf->saveBuN(stWns[index], on ? "true" : "false", 1)) {
        // The tick shows what the option file says, not the click that
        // could not be stored.
        wxString value = stWns[index];
        oBuConf->readBuN(stWns[index], value, 1);
        m_menuBar->checkShowWi(event.GetId(), lbIsWindowShown(value));
        settingFailed();
        return;
    }
    message(wxString::FromUTF8("Änderung erst nach Neustart wirksam"), "Lodo");
}

void lbFrame::OnEInvoice(wxCommandEvent&) {
    // The entry window's page comes to the front with its "Re. ein".
    lbNotebook* notebook = m_panel ? m_panel->notebook() : nullptr;
    auto* entry = notebook ? dynamic_cast<lbFaWin*>(notebook->getNWin(WK_ENTRY)) : nullptr;
    if (!entry)
        return;
    notebook->SetSelection(static_cast<size_t>(notebook->FindPage(entry)));
    entry->loadEInvoice();
}

void lbFrame::OnUStVA(wxCommandEvent&) {
    lbShowUStVA(this);
}

void lbFrame::OnDatevExport(wxCommandEvent&) {
    lbDatevDia dlg(this);
    dlg.ShowModal();
}

void lbFrame::OnZ3Export(wxCommandEvent&) {
    lbZ3Dia dlg(this);
    dlg.ShowModal();
}

void lbFrame::OnPW(wxCommandEvent&) {
    message(
        wxString::FromUTF8("Zuerst Verzeichnis erstellen.\nIKR aus dem Internet im Fenster Konten holen.\n"
                           "EBK eintragen und buchen."),
        "Anleitung");
}

void lbFrame::OnInfo(wxCommandEvent&) {
    wxAboutDialogInfo info;
    info.SetName("Lodo");
    info.SetVersion(LODO_VERSION);
    info.SetDescription(
        wxString::FromUTF8("Lodo ist ein Programm für die doppelte Buchführung kleiner Betriebe:\n"
                           "Konten, Buchungen, Journal, Hauptbuch, Salden, GuV und Bilanz\n"
                           "in einfachen Textdateien."));
    info.SetCopyright("norvex");
    info.SetIcon(lbProgramIcons().GetIcon(wxSize(lbAboutIconSize, lbAboutIconSize)));
    wxGenericAboutDialog dlg(info, this);
    dlg.ShowModal();
}
