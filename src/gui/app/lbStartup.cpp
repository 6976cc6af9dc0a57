#include "gui/app/lbStartup.h"

#include "core/app/lbFu.h"
#include "core/audit/lbAudit.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbLook.h"
#include "gui/audit/lbCheckDia.h"

#include "lbProgramIcon.h"

#include <wx/bmpbndl.h>
#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <cstdio>
#include <vector>

#ifndef LODO_VERSION
#error "LODO_VERSION must hold the program's version"
#endif

namespace {
// Takes what the parser would print (its complaints) instead of printing it.
class lbCapturedOutput : public wxMessageOutput {
public:
    // Grows with each message, since the parser may report in several pieces.
    wxString text;

protected:
    void Output(const wxString& str) override { text += str; }
};

// Writes the UTF-8 bytes unchanged, so umlauts do not depend on the locale, and flushes because
// the program may end right afterwards.
void print(FILE* to, const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), to);
    std::fflush(to);
}
} // namespace

lbCmdLine lbReadCmdLine(const wxArrayString& args) {
    std::vector<wxChar*> argv;
    // The loop takes references on purpose: the pointers reach into the strings of args, and those
    // of a loop copy would dangle.
    for (const wxString& arg : args)
        argv.push_back(const_cast<wxChar*>(arg.wc_str()));
    wxCmdLineParser parser;
    parser.SetCmdLine(static_cast<int>(argv.size()), argv.data());
    parser.SetLogo(wxString::FromUTF8("Lodo " LODO_VERSION " – doppelte Buchführung"));
    parser.AddSwitch("h", "help", wxString::FromUTF8("diese Hilfe zeigen"), wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch("", "version", wxString::FromUTF8("die Version zeigen"));
    parser.AddParam("Datenbankverzeichnis", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.AddUsageText(wxString::FromUTF8("\nDatenbankverzeichnis: wird nur für diesen Lauf geöffnet;\n"
                                           "das gespeicherte Verzeichnis bleibt eingestellt."));

    lbCapturedOutput captured;
    // The previous target must be put back before captured goes out of scope, or later messages
    // would go to a destroyed object.
    wxMessageOutput* previous = wxMessageOutput::Set(&captured);
    // Parse returns -1 when help was asked for, 0 on success and a positive number for a wrong
    // command line; false keeps it from showing the usage itself.
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(previous);

    lbCmdLine cmd;
    if (parsed == -1) {
        cmd.action = lbCmdLine::Action::Help;
        cmd.text = parser.GetUsageString();
    } else if (parsed != 0) {
        cmd.action = lbCmdLine::Action::Error;
        cmd.text = "Fehler in der Befehlszeile: " + captured.text + parser.GetUsageString();
    } else if (parser.Found("version")) {
        cmd.action = lbCmdLine::Action::Version;
        cmd.text = "Lodo " LODO_VERSION "\n";
    } else if (parser.GetParamCount() > 0) {
        // DirName takes the whole argument as a directory, so its last part is not mistaken for a
        // file name. Started in /home/u/a, "../b" becomes /home/u/b.
        wxFileName dir = wxFileName::DirName(parser.GetParam(0));
        dir.MakeAbsolute();
        dir.Normalize(wxPATH_NORM_DOTS);
        cmd.dbDir = dir.GetPath();
    }
    return cmd;
}

bool lbInitLocale() {
    const bool set = wxUILocale::UseDefault();
    // A fresh catalogue set for the language of the environment (the
    // previous one, if any, is deleted by Set).
    auto* translations = new wxTranslations();
    // Set takes ownership, so the object is not deleted here.
    wxTranslations::Set(translations);
    translations->AddStdCatalog();
    return set;
}

wxIconBundle lbProgramIcons() {
    const wxBitmapBundle drawing = wxBitmapBundle::FromSVG(lbProgramIconSvg, wxSize(256, 256));
    wxIconBundle icons;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // Through an image: a bitmap straight from the drawing is shown at the
        // drawing's own size by some controls (the About box's picture).
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(drawing.GetBitmap(wxSize(size, size)).ConvertToImage()));
        icons.AddIcon(icon);
    }
    return icons;
}

// Meant for Help, Version and Error; Run has no text to print.
int lbAnswerCmdLine(const lbCmdLine& cmd) {
    if (cmd.action == lbCmdLine::Action::Error) {
        print(stderr, cmd.text);
        return 2;
    }
    print(stdout, cmd.text);
    return 0;
}

lbFrame* lbStartProgram(const wxString& ownName, const wxString& settingsFile, const wxString& dbDir) {
    // Dialogs and message boxes open on the window they belong to; the
    // control with the keyboard focus shows a ring.
    lbInstallDialogPlacement();
    lbInstallFocusRing();
    wxString path;
    auto* conf = new lbConf(path, settingsFile);
    if (!dbDir.empty()) {
        if (wxFileName::DirExists(dbDir)) {
            // This run only: the data store takes the path from memory.
            path = dbDir;
            conf->setDbPath(dbDir);
        } else {
            const char* const next = path.empty() ? "Lodo startet ohne Datenbankverzeichnis."
                                                  : "Lodo startet mit dem gespeicherten Verzeichnis.";
            lbMessage(wxString::FromUTF8("Das Verzeichnis \"") + dbDir +
                          wxString::FromUTF8("\"\nvon der Befehlszeile existiert nicht.\n") +
                          wxString::FromUTF8(next),
                      "Lodo");
        }
    }
    if (!path.empty() && !wxFileName::DirExists(path)) {
        // Only the path in memory is emptied; the stored setting stays.
        conf->setDbPath(wxString());
        lbMessage(wxString::FromUTF8("Verzeichnis \"") + path + "\"\nexistiert nicht mehr!", "Lodo");
    }
    // One writer per database; an interrupted posting is completed or
    // dropped before any window reads the books.
    if (!path.empty()) {
        const lbOpenResult opened = lbOpenDatabase(path);
        if (opened.lock == lbLockState::Busy) {
            lbMessage(lbDatabaseBusyMessage(), "Lodo");
            delete conf;
            return nullptr;
        }
        const wxString recovered = opened.recovery.message();
        if (!recovered.empty())
            lbMessage(recovered, "Lodo");
        // The start and what recovery did go into the change log (books
        // without a chain are adopted then); the chain of this month and
        // the last one is checked, and a finding is said once.
        lbAuditLogStart(path, "Lodo", opened.recovery);
        lbQuickCheckAtStart(path);
    }
    lbF->file = new lbFile(conf);
    lbF->grux = stGrux;
    lbF->koNu = stKoNu;
    if (!lbF->ini)
        lbF->ini = new lbIni();

    auto* frame = new lbFrame(_("norvex Lodo"), wxDefaultPosition, wxSize(590, -1));
    frame->setAppName(ownName);
    frame->Show(true);
    glFrame = frame;
    return frame;
}

void lbEndProgram() {
    if (!lbDatabasePath().empty())
        lbCloseDatabase(lbDatabasePath());
    if (lbF) {
        delete lbF->file;
        lbF->file = nullptr;
    }
}
