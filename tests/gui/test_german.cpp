// The toolkit's own texts under a German desktop. ctest runs these tests in a
// run of their own with LC_ALL=de_DE.UTF-8 (gui_tests_german); the main run
// under C.UTF-8 leaves them out. The program's own texts are German anyway;
// what changes with the locale are stock buttons, choosers and the calendar.
#include "gui/entry/lbDateD.h"
#include "gui/store/lbFileDialogs.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/ctrlsub.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/stockitem.h>

#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>
#include <functional>

namespace {

class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const char* messages = std::setlocale(LC_MESSAGES, nullptr);
        ASSERT_TRUE(messages && wxString(messages).StartsWith("de_DE"))
            << "run with LC_ALL=de_DE.UTF-8 (ctest: gui_tests_german); the locale is "
            << (messages ? messages : "?");
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo");
    }
    void TearDown() override {
        frame->Destroy();
        flushPendingDeletes();
    }

    wxFrame* frame = nullptr;
};

// The text a widget shows: its first label, searched depth first.
wxString shownText(GtkWidget* widget) {
    if (GTK_IS_LABEL(widget))
        return wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget)));
    wxString text;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c && text.empty(); c = c->next)
            text = shownText(GTK_WIDGET(c->data));
        g_list_free(children);
    }
    return text;
}

// What the button of a GTK dialog that gives response shows.
wxString gtkButtonText(wxWindow* dialog, GtkResponseType response) {
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog->GetHandle()), response);
    return button ? shownText(button) : wxString();
}

// The titles of the columns of every tree view inside widget.
void collectColumnTitles(GtkWidget* widget, wxArrayString& titles) {
    if (GTK_IS_TREE_VIEW(widget)) {
        const guint n = gtk_tree_view_get_n_columns(GTK_TREE_VIEW(widget));
        for (guint i = 0; i < n; ++i) {
            const gchar* title =
                gtk_tree_view_column_get_title(gtk_tree_view_get_column(GTK_TREE_VIEW(widget), i));
            if (title)
                titles.Add(wxString::FromUTF8(title));
        }
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c; c = c->next)
            collectColumnTitles(GTK_WIDGET(c->data), titles);
        g_list_free(children);
    }
}

// Saves what the screen shows of a GTK dialog as a PNG.
bool saveGtkShot(GtkWidget* widget, const wxString& path) {
    for (int i = 0; i < 40; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window)
        return false;
    GdkRectangle r;
    gdk_window_get_frame_extents(window, &r);
    return lbSaveScreenRect(wxRect(r.x, r.y, r.width, r.height), path);
}

} // namespace

TEST_F(GermanLocale, StockButtonsSpeakGerman) {
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Abbrechen");
    EXPECT_EQ(wxGetStockLabel(wxID_YES, wxSTOCK_NOFLAGS), "Ja");
    EXPECT_EQ(wxGetStockLabel(wxID_CLOSE, wxSTOCK_NOFLAGS), wxString::FromUTF8("Schließen"));
}

// The data store's file chooser: German buttons from the toolkit's
// translations, German column headings from GTK's own.
TEST_F(GermanLocale, FileChooserSpeaksGerman) {
    lbTempDir dir;
    lbSpit(dir / "Rechnung.pdf", "x");
    wxString cancel, accept;
    wxArrayString columns;
    wxTEST_DIALOG(EXPECT_EQ(dateiInDir(dir.path(), frame), ""),
                  lbExpectDialog<wxFileDialog>([&](wxFileDialog* dlg) {
                      gtk_widget_show_all(dlg->GetHandle()); // the buttons build their labels
                      cancel = gtkButtonText(dlg, GTK_RESPONSE_CANCEL);
                      accept = gtkButtonText(dlg, GTK_RESPONSE_ACCEPT);
                      collectColumnTitles(dlg->GetHandle(), columns);
                      // Shown for a look at it when LODO_SHOT names a directory.
                      if (const char* shots = std::getenv("LODO_SHOT")) {
                          EXPECT_TRUE(saveGtkShot(dlg->GetHandle(), wxString(shots) + "/chooser_de.png"));
                      }
                      gtk_widget_hide(dlg->GetHandle());
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(cancel, "Abbrechen");
    EXPECT_EQ(accept, wxString::FromUTF8("Öffnen"));
    EXPECT_NE(columns.Index("Name"), wxNOT_FOUND);
    EXPECT_NE(columns.Index(wxString::FromUTF8("Größe")), wxNOT_FOUND) << wxJoin(columns, ',');
}

// The calendar of the date dialog names the months in German.
TEST_F(GermanLocale, CalendarSpeaksGerman) {
    lbDateD dlg(frame);
    dlg.getCalendar()->SetDate(wxDateTime(7, wxDateTime::Mar, 2024));
    wxArrayString months;
    if (auto* items = dynamic_cast<wxItemContainer*>(dlg.getCalendar()->GetMonthControl()))
        months = items->GetStrings();
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[2], wxString::FromUTF8("März"));
    EXPECT_EQ(months[11], "Dezember");
}
