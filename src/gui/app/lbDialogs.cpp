#include "gui/app/lbDialogs.h"

#include "gui/store/lbAccessible.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

namespace {

// Room in a title bar beside the title: the window's icon and its buttons
// (minimise, maximise, close), as plain window managers draw them.
constexpr int kTitleBarRoom = 120;

// Every modal dialog, when it is shown.
class lbPlacementHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        // The toolkit's message box has no window of its own until it is
        // shown; the toolkit's hook below places it.
        if (dialog && !dynamic_cast<wxMessageDialog*>(dialog))
            lbPlaceDialog(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

GtkWindow* mainGtkWindow() {
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!main || !main->IsShown() || !main->GetHandle())
        return nullptr;
    return GTK_WINDOW(main->GetHandle());
}

// The toolkit's own dialogs (message boxes, file and directory choosers):
// owned by the main window when they have no owner, opened on their
// owner's middle, and wide enough for their title.
gboolean placeToolkitDialog(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!object || !GTK_IS_DIALOG(object))
        return TRUE;
    GtkWindow* window = GTK_WINDOW(object);
    if (!gtk_window_get_transient_for(window))
        if (GtkWindow* main = mainGtkWindow())
            if (main != window)
                gtk_window_set_transient_for(window, main);
    gtk_window_set_position(window, gtk_window_get_transient_for(window) ? GTK_WIN_POS_CENTER_ON_PARENT
                                                                         : GTK_WIN_POS_CENTER);
    if (const gchar* title = gtk_window_get_title(window)) {
        PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(window), title);
        PangoAttrList* bold = pango_attr_list_new();
        pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        pango_layout_set_attributes(layout, bold);
        pango_attr_list_unref(bold);
        int width = 0, height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        g_object_unref(layout);
        int shownWidth = 0, shownHeight = 0;
        gtk_window_get_default_size(window, &shownWidth, &shownHeight);
        if (width + kTitleBarRoom > shownWidth)
            gtk_window_set_default_size(window, width + kTitleBarRoom, shownHeight);
    }
    return TRUE; // stay installed
}

} // namespace

void lbMessage(const wxString& text, const wxString& title) {
    wxMessageBox(text, title, wxOK);
}

int lbAsk(const wxString& text, const wxString& title, bool withCancel, wxWindow* parent, bool noDefault) {
    wxMessageDialog ask(parent, text, title,
                        wxYES_NO | (withCancel ? wxCANCEL : 0) | (noDefault ? wxNO_DEFAULT : 0));
    if (withCancel)
        ask.SetYesNoCancelLabels("Ja", "Nein", "Abbrechen");
    else
        ask.SetYesNoLabels("Ja", "Nein");
    switch (ask.ShowModal()) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    default:
        return wxCANCEL;
    }
}

bool lbAskYes(const wxString& text, const wxString& title, wxWindow* parent) {
    return lbAsk(text, title, false, parent) == wxYES;
}

wxWindow* lbDialogOwner(const wxTopLevelWindow* dialog) {
    wxWindow* parent = dialog->GetParent() ? wxGetTopLevelParent(dialog->GetParent()) : nullptr;
    if (parent && parent != dialog && parent->IsShown())
        return parent;
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return main && main != dialog && main->IsShown() ? main : nullptr;
}

int lbTitleWidth(const wxTopLevelWindow* dialog) {
    const wxFont bold = dialog->GetFont().Bold();
    int width = 0, height = 0;
    dialog->GetTextExtent(dialog->GetTitle(), &width, &height, nullptr, nullptr, &bold);
    return width + kTitleBarRoom;
}

void lbPlaceDialog(wxTopLevelWindow* dialog) {
    if (!dialog)
        return;
    // Its controls are built by now: each gets the name of its label.
    lbNameControls(dialog);
    wxSize size = dialog->GetSize();
    const int titleWidth = lbTitleWidth(dialog);
    if (size.GetWidth() < titleWidth) {
        size.SetWidth(titleWidth);
        dialog->SetSize(size);
    }
    wxWindow* owner = lbDialogOwner(dialog);
    const int display = wxDisplay::GetFromWindow(owner ? owner : dialog);
    const wxRect area =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxRect around = owner ? owner->GetScreenRect() : area;
    wxPoint at(around.GetX() + (around.GetWidth() - size.GetWidth()) / 2,
               around.GetY() + (around.GetHeight() - size.GetHeight()) / 2);
    // Within the screen, the title bar first.
    at.x = std::max(area.GetLeft(), std::min(at.x, area.GetRight() + 1 - size.GetWidth()));
    at.y = std::max(area.GetTop(), std::min(at.y, area.GetBottom() + 1 - size.GetHeight()));
    dialog->Move(at);
    // A window manager may place a dialog that does not block on its own
    // when it is mapped; once it is on the screen it is moved there again.
    if (!dialog->IsShown() && !dialog->GetClientObject()) {
        dialog->SetClientObject(new wxClientData); // placed once more, the first time only
        auto first = std::make_shared<bool>(true);
        dialog->Bind(wxEVT_SHOW, [dialog, at, first](wxShowEvent& event) {
            event.Skip();
            if (!*first || !event.IsShown() || event.GetEventObject() != dialog)
                return;
            *first = false;
            dialog->CallAfter([dialog, at] { dialog->Move(at); });
        });
    }
}

void lbInstallDialogPlacement() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    static lbPlacementHook hook;
    hook.Register();
    g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, placeToolkitDialog, nullptr,
                               nullptr);
}

wxBoxSizer* lbOkCancelRow(wxWindow* dialog, int gap) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(dialog, wxID_OK, "Ok"));
    row->AddSpacer(gap);
    row->Add(new wxButton(dialog, wxID_CANCEL, "Abbruch"));
    return row;
}

void lbFitToScreen(wxTopLevelWindow* window) {
    wxSize size = window->GetSize();
    size.DecTo(wxGetClientDisplayRect().GetSize());
    window->SetSize(size);
}

void lbLayoutListEditor(wxDialog* dialog, wxWindow* list, wxSizer* fields, wxBoxSizer* buttons) {
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(dialog, wxID_OK, "Ok"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, "Abbruch"));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(list, 1, wxEXPAND | wxALL, 8);
    box->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    box->Add(buttons, 0, wxEXPAND | wxALL, 8);
    dialog->SetSizer(box);
    lbFitToScreen(dialog);
    dialog->Layout();
}
