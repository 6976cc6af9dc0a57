// The main frame's menu bar with its fixed identifiers.
#pragma once

#include <wx/menu.h>

class wxFrame;

enum lbMenuId {
    ID_NEWBASE = 897,
    ID_DELBASE = 898,
    ID_VORLAGEN = 899,
    ID_SAVED = 900,
    ID_SAVEDIR = 901,
    ID_RESTORE = 902, // "Sicherung einspielen…"
    ID_COPY = 904,
    ID_PASTE = 905,
    ID_KONTEN_AKT = 906,
    ID_SHOW_FIRST = 907, // 907 to 911: the optional work windows
    ID_SHOW_LAST = 911,
    ID_VERZ = 912,
    ID_ANLEITUNG = 913,
    ID_STEUER = 914,          // "S&teuerschlüssel..": the tax key dialog
    ID_ASSIGN_ACCOUNTS = 930, // "Nicht zugeordnete Konten zuordnen"
    ID_SAVE_OVERVIEW = 931,   // "Jahresübersicht speichern"
    ID_USTVA = 940,           // "Umsatzsteuer-Voranmeldung…"
    ID_SEAL_MONTH = 950,      // "Monat abschließen"
    ID_SEAL_YEAR = 951,       // "Jahr abschließen"
    ID_CHECK_BOOKS = 952,     // "Bücher prüfen"
    ID_CHANGE_LOG = 953,      // "Protokoll"
    ID_PROCEDURE_DOC = 954,   // "Verfahrensdokumentation"
    ID_EINVOICE = 960,        // "E-Rechnung laden…": into "Re. ein" of the entry window
    ID_BANK_IMPORT = 961,     // "&Kontoauszug importieren…"
    ID_DATEV_EXPORT = 970,    // "DATEV-Buchungsstapel…"
    ID_Z3_EXPORT = 971,       // "Datenträgerüberlassung (Z3)…"
};

class lbMenuBar : public wxMenuBar {
public:
    // Builds the menus and installs itself as the frame's menu bar.
    explicit lbMenuBar(wxFrame* frame);
    // Enables "&Verzeichnis-Eintrag löschen" when flag, else "&Verzeichnis wählen".
    void enaDelB(bool flag);
    // Ticks or clears an item of "Fenster anzeigen".
    void checkShowWi(int id, bool on);

private:
    wxFrame* m_frame;
};
