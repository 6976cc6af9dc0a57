// What the two statement windows (profit and loss, lbGVAWin; balance sheet,
// lbBiWin) share: the year and month selectors (the month selector ends in
// "Gesamtjahr"), the structure chooser, the reference download one file per
// step, the question before unsaved structure edits are thrown away, saving
// the structure with its messages, changing a line through the line dialog,
// and the HTML export. The windows hold no figures of their own: every show
// fetches the balances afresh and loads the structure file again.
#pragma once

#include "core/statements/lbStTree.h"
#include "gui/app/lbWorkWin.h"

class lbBiDa;
class lbDateCmb;
class lbGuvX;
class lbNotebook;
class lbStView;
class lbZeiNrDia;
class wxSizer;

class lbStWin : public lbWorkWin {
public:
    // "zeigen" / "zeige": the statement of the selected file for the selected period.
    virtual void showList() = 0;
    // One step of the reference download ("XML neu laden"; also after each
    // downloaded file), then the step counter moves on (0, 1, 2, 3, 0, ...).
    void loadXML();
    void reloadDownloaded() override { loadXML(); }
    // Saves the structure under name (empty: the current file) and says so;
    // the saved name becomes the current file and the chooser's selection.
    bool saveList(const wxString& name);

    // The assignment dialog ("prüfen") tells of a distribution and of its end.
    void assignmentChanged();
    void assignmentClosed();
    // The open assignment dialog, nullptr when none.
    lbZeiNrDia* assignDialog() const { return m_assign; }

    lbGuvX* chooser() const { return m_chooser; }
    lbDateCmb* years() const { return m_years; }
    lbDateCmb* months() const { return m_months; }
    // Unsaved structure edits since the last show or save.
    bool changed() const { return m_changed; }
    // Structure edits, distributions of the open assignment dialog included.
    bool hasUnsavedChanges() const override { return m_changed; }
    int downloadStep() const { return m_step; }

    // The statements' structure data (glBiDa, made when the panel has not).
    static lbBiDa& data();

protected:
    // statementKind: 0 profit and loss, 1 balance sheet.
    lbStWin(wxWindow* notebook, int kind, int statementKind);

    // Creates the year and month selectors and the chooser (identifier chooserId).
    void createSelectors(int chooserId);
    // The window's layout: the top row above the body, which takes the rest.
    void setRows(wxSizer* top, wxSizer* body);
    // Shows the remembered statement when the chooser selects a file; no
    // message boxes at creation.
    void showAtCreation();

    // "GUV" or "Bilanz": the title of the window's messages.
    wxString title() const;
    void message(const wxString& text) const;
    // False (with "Keine Kontendatei!") when the database has no account list.
    bool hasAccountList() const;
    // True when there are no unsaved edits or the user lets them go.
    bool discardChanges();
    // The structure file and the period (month -1: the whole year) chosen
    // for "zeigen"; false when nothing is to be shown: no account list, no
    // file chosen, or unsaved edits the user keeps.
    bool choiceToShow(wxString& name, int& year, int& month);
    // After a show: the messages of a file that could not be read or has
    // more lines than are shown; the chooser remembers a loaded file.
    void afterShow(lbStLoad result, const wxString& name, int year, int month);
    // Marks the structure changed or saved (showText).
    void setChanged(bool changed);
    // "Zeile ändern" / "ändern" on the selected line of view.
    void changeLine(lbStView* view);
    // " als Html": the file-name dialog, then the page of tree.
    void exportHtml(const lbStTree& tree, const wxString& pageTitle, const wxString& doneTitle);

    void OnBring(wxCommandEvent& event);
    // "prüfen": opens the assignment dialog, or raises the open one. While
    // it is open the commands that would reload or reshape the lines under
    // it are disabled.
    void OnProve(wxCommandEvent& event);
    void OnChoose(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);

    // What the two statements do differently.
    virtual bool isLoaded() const = 0;
    virtual const wxString& currentFile() const = 0;
    virtual void setCurrentFile(const wxString& name) = 0;
    virtual int droppedLines() const = 0;
    virtual lbStSave saveModel(wxString& name) = 0;
    // After a line's assignments changed: sums again, trees rebuilt.
    virtual void recompute() = 0;
    // The changed-structure indicator.
    virtual void showText(bool changed) = 0;
    // The assignment dialog of the statement.
    virtual lbZeiNrDia* createAssignDialog() = 0;
    // Enables or disables showing, choosing files and (profit and loss)
    // inserting and deleting lines.
    virtual void enableShowing(bool enable) = 0;

    lbNotebook* m_notebook;
    lbDateCmb* m_years = nullptr;
    lbDateCmb* m_months = nullptr;
    lbGuvX* m_chooser = nullptr;

private:
    int m_statementKind;
    int m_step = 0;
    bool m_changed = false;
    bool m_quiet = false; // no message boxes while the window is being created
    int m_shownYear = 0;
    int m_shownMonth = -1;
    lbZeiNrDia* m_assign = nullptr;
};
