/*
 * Builds the whole menu bar in the constructor and attaches it to the frame. After that, items are
 * addressed by their fixed identifiers, which are also what the frame's command events carry. The
 * two remaining methods adjust item states later and depend on the menus having been appended, one
 * of them also on their order.
 */
#include "gui/app/lbMenuBar.h"

#include <wx/frame.h>

lbMenuBar::lbMenuBar(wxFrame* frame) : m_frame(frame) {
    auto* datei = new wxMenu;
    // Labels with characters outside ASCII go through FromUTF8, because a plain narrow literal
    // would be converted by the current locale.
    datei->Append(ID_NEWBASE, wxString::FromUTF8("&Verzeichnis wählen…"));
    datei->Append(ID_DELBASE, wxString::FromUTF8("&Verzeichnis-Eintrag löschen"));
    datei->AppendSeparator();
    datei->Append(ID_VORLAGEN, "&Vorlagen..");
    datei->Append(ID_STEUER, wxString::FromUTF8("S&teuerschlüssel.."));
    datei->Append(ID_EINVOICE, wxString::FromUTF8("E-Rechnung laden…"));
    datei->Append(ID_BANK_IMPORT, wxString::FromUTF8("&Kontoauszug importieren…"));
    datei->Append(ID_SAVED, "&Daten sichern");
    datei->Append(ID_SAVEDIR, wxString::FromUTF8("&Sicherungs Verzeichnis ändern…"));
    datei->Append(ID_RESTORE, wxString::FromUTF8("Sicherung einspielen…"));
    datei->AppendSeparator();
    datei->Append(wxID_EXIT, "&Beenden");

    auto* bearbeiten = new wxMenu;
    // The part after the tab is the keyboard shortcut, which the toolkit takes from the label.
    bearbeiten->Append(ID_COPY, "&Kopieren \tCTRL+Y");
    bearbeiten->Append(ID_PASTE, wxString::FromUTF8("&Einfügen\tCTRL+V"));
    bearbeiten->Append(ID_KONTEN_AKT, "Konten aktualisieren");
    bearbeiten->AppendSeparator();
    bearbeiten->Append(ID_ASSIGN_ACCOUNTS, wxString::FromUTF8("Nicht zugeordnete Konten zuordnen…"));
    bearbeiten->Append(ID_SAVE_OVERVIEW, wxString::FromUTF8("Jahresübersicht speichern…"));

    auto* fenster = new wxMenu;
    // These literal numbers must match ID_SHOW_FIRST to ID_SHOW_LAST. An item with an identifier
    // outside that range would be ignored by checkShowWi.
    fenster->AppendCheckItem(907, "Salden Best. Konten");
    fenster->AppendCheckItem(908, "Salden GuV Konten");
    fenster->AppendCheckItem(909, "GuV");
    fenster->AppendCheckItem(910, "Monats Bilanz");
    fenster->AppendCheckItem(911, "EBK Konto");

    auto* steuer = new wxMenu;
    steuer->Append(ID_USTVA, wxString::FromUTF8("Umsatzsteuer-Voranmeldung…"));
    auto* buecher = new wxMenu;
    buecher->Append(ID_SEAL_MONTH, wxString::FromUTF8("Monat abschließen…"));
    buecher->Append(ID_SEAL_YEAR, wxString::FromUTF8("Jahr abschließen…"));
    buecher->AppendSeparator();
    buecher->Append(ID_CHECK_BOOKS, wxString::FromUTF8("Bücher prüfen"));
    buecher->Append(ID_CHANGE_LOG, wxString::FromUTF8("Protokoll…"));
    buecher->AppendSeparator();
    buecher->Append(ID_PROCEDURE_DOC, "Verfahrensdokumentation");

    auto* export_ = new wxMenu;
    export_->Append(ID_DATEV_EXPORT, wxString::FromUTF8("DATEV-Buchungsstapel…"));
    export_->Append(ID_Z3_EXPORT, wxString::FromUTF8("Datenträgerüberlassung (Z3)…"));

    auto* info = new wxMenu;
    info->Append(ID_VERZ, "Verzeichnis anzeigen");
    info->Append(ID_ANLEITUNG, "Gebrauchsanweisung");
    info->Append(wxID_ABOUT, wxString::FromUTF8("&Über..."));

    Append(datei, "&Datei");
    Append(bearbeiten, "&Bearbeiten");
    Append(fenster, "Fenster anzeigen");
    Append(steuer, "&Steuer");
    Append(buecher, wxString::FromUTF8("B&ücher"));
    Append(export_, "&Export");
    Append(info, "&Info");
    // The frame owns the menu bar from here on and deletes it.
    m_frame->SetMenuBar(this);
}

void lbMenuBar::enaDelB(bool flag) {
    // The two items exclude each other: with flag true only the deletion can be chosen, with false
    // only the choice of a directory.
    Enable(ID_DELBASE, flag);
    Enable(ID_NEWBASE, !flag);
}

void lbMenuBar::checkShowWi(int id, bool on) {
    // Index 2 is "Fenster anzeigen", the third menu appended in the constructor, so inserting a
    // menu before it means changing this number. Other identifiers are dropped here because Check
    // expects a checkable item of that menu.
    if (id >= ID_SHOW_FIRST && id <= ID_SHOW_LAST)
        GetMenu(2)->Check(id, on);
}
