/*
 * Picks button label colours by measured contrast and adds a focus ring through a GTK style sheet.
 * A button's label becomes black or white by comparing both against the background. The ring is
 * independent of this and is installed once per process.
 */
#include "gui/app/lbLook.h"

#include <gtk/gtk.h>
#include <wx/button.h>

#include <algorithm>
#include <cmath>

namespace {

double luminance(const wxColour& c) {
    auto channel = [](unsigned char v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}

} // namespace

double lbContrast(const wxColour& a, const wxColour& b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the argument order does not matter: black and white give
    // (1 + 0.05) / (0 + 0.05) = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour lbReadableOn(const wxColour& background) {
    return lbContrast(*wxBLACK, background) >= lbContrast(*wxWHITE, background) ? *wxBLACK : *wxWHITE;
}

void lbSetButtonColour(wxButton* button, const wxColour& background) {
    if (!button)
        return;
    button->SetBackgroundColour(background);
    // An invalid background must not reach the luminance calculation, so it resets the label
    // colour instead.
    button->SetForegroundColour(background.IsOk() ? lbReadableOn(background) : wxNullColour);
    button->Refresh();
}

wxColour lbWarningText() {
    return wxColour(170, 0, 0);
}

void lbInstallFocusRing() {
    static bool installed = false;
    GdkScreen* screen = gdk_screen_get_default();
    // Without a screen the flag stays false, so a later call can still install the ring.
    if (installed || !screen)
        return;
    installed = true;
    // Above the colours the program gives single controls, so that a
    // coloured button shows the ring as well.
    static const char* const css =
        "button:focus, entry:focus, spinbutton:focus, checkbutton:focus, radiobutton:focus,"
        " combobox button:focus, treeview:focus, textview:focus, notebook tab:focus {"
        " outline-color: #1a5fb4; outline-style: solid; outline-width: 2px; outline-offset: -3px; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    // The screen keeps its own reference, so the provider outlives this one.
    g_object_unref(provider);
}
