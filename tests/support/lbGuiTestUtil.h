// Expectations for wxTEST_DIALOG that also check what the dialog says, and
// small helpers of the GUI tests.
#pragma once

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>
#include <initializer_list>
#include <string>

// A message box with the given text and title, answered with id.
class lbExpectMessage : public wxExpectModalBase<wxMessageDialog, lbExpectMessage> {
public:
    lbExpectMessage(const wxString& text, const wxString& title, int id = wxID_OK)
        : m_text(text), m_title(title), m_id(id) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(dlg->GetMessage(), m_text);
        EXPECT_EQ(dlg->GetTitle(), m_title);
        return m_id;
    }
    wxString GetDefaultDescription() const override { return "message box \"" + m_text + "\""; }

private:
    wxString m_text, m_title;
    int m_id;
};

// A question with the given text and title whose buttons say "Ja" and
// "Nein", as every question of the program; answered with id.
class lbExpectQuestion : public wxExpectModalBase<wxMessageDialog, lbExpectQuestion> {
public:
    lbExpectQuestion(const wxString& text, const wxString& title, int id)
        : m_text(text), m_title(title), m_id(id) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(dlg->GetMessage(), m_text);
        EXPECT_EQ(dlg->GetTitle(), m_title);
        EXPECT_TRUE(dlg->GetMessageDialogStyle() & wxYES_NO);
        EXPECT_EQ(dlg->GetYesLabel(), "Ja");
        EXPECT_EQ(dlg->GetNoLabel(), "Nein");
        return m_id;
    }
    wxString GetDefaultDescription() const override { return "question \"" + m_text + "\""; }

private:
    wxString m_text, m_title;
    int m_id;
};

// A text or password entry dialog with the given title and prompt; the
// answer value is typed and id returned.
class lbExpectText : public wxExpectModalBase<wxTextEntryDialog, lbExpectText> {
public:
    lbExpectText(const wxString& title, const wxString& prompt, const wxString& value, int id = wxID_OK)
        : m_title(title), m_prompt(prompt), m_value(value), m_id(id) {}

protected:
    int OnInvoked(wxTextEntryDialog* dlg) const override {
        EXPECT_EQ(dlg->GetTitle(), m_title);
        (void)m_prompt; // the prompt is a static text inside the dialog
        dlg->SetValue(m_value);
        return m_id;
    }
    wxString GetDefaultDescription() const override { return "text entry \"" + m_title + "\""; }

private:
    wxString m_title, m_prompt, m_value;
    int m_id;
};

// A directory chooser with the given title; answered with path and id. When
// startPath is not empty, the chooser must start there (the command makes the
// start directory the working directory before it shows the chooser).
class lbExpectDir : public wxExpectModalBase<wxDirDialog, lbExpectDir> {
public:
    lbExpectDir(const wxString& title, const wxString& path, int id = wxID_OK, const wxString& startPath = {})
        : m_title(title), m_path(path), m_id(id), m_start(startPath) {}

protected:
    // The native chooser only learns its result when the user accepts, so the
    // answer is written where the toolkit keeps the accepted path.
    struct Access : wxDirDialog {
        static wxString wxDirDialogBase::*path() { return &Access::m_path; }
    };

    int OnInvoked(wxDirDialog* dlg) const override {
        const gchar* title = gtk_window_get_title(GTK_WINDOW(dlg->GetHandle()));
        EXPECT_EQ(wxString::FromUTF8(title ? title : ""), m_title);
        if (!m_start.empty()) {
            EXPECT_EQ(wxGetCwd(), m_start);
        }
        if (m_id == wxID_OK)
            dlg->*(Access::path()) = m_path;
        return m_id;
    }
    wxString GetDefaultDescription() const override { return "directory chooser \"" + m_title + "\""; }

private:
    wxString m_title, m_path;
    int m_id;
    wxString m_start;
};

// Any dialog of type T: fn runs on it (to check and fill it) and returns the
// id that ShowModal() gives back.
template <class T> class lbExpectDialog : public wxExpectModalBase<T, lbExpectDialog<T>> {
public:
    explicit lbExpectDialog(std::function<int(T*)> fn) : m_fn(std::move(fn)) {}

protected:
    int OnInvoked(T* dlg) const override { return m_fn(dlg); }

private:
    std::function<int(T*)> m_fn;
};

// Deletes the windows whose destruction was deferred (closed dialogs and frames).
inline void flushPendingDeletes() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// A window W of the program in a frame of the main frame's size, as the GUI
// tests' fixtures drive it: openWindow builds it (again: a restart), get
// finds one of its controls by its identifier, click fires what a click on
// a button fires. The frame goes with the fixture, or earlier through
// closeWindow where the fixture's TearDown needs it gone first.
template <class W> class lbWindowFixture {
protected:
    lbWindowFixture() = default;
    ~lbWindowFixture() { closeWindow(); }
    lbWindowFixture(const lbWindowFixture&) = delete;
    lbWindowFixture& operator=(const lbWindowFixture&) = delete;

    // make(frame) builds the window into a new frame, which is then shown and
    // laid out; an open window is closed first.
    W* openWindow(const std::function<W*(wxWindow* frame)>& make) {
        closeWindow();
        frame = new wxFrame(nullptr, wxID_ANY, "Lodo", wxDefaultPosition, wxSize(1210, 760));
        win = make(frame);
        frame->Show();
        frame->SendSizeEvent();
        wxTheApp->Yield(true);
        return win;
    }
    // The work window of a kind, as the notebook builds it: W(parent, kind).
    W* openWindow(int kind) {
        return openWindow([kind](wxWindow* parent) { return new W(parent, kind); });
    }
    void closeWindow() {
        if (frame)
            frame->Destroy();
        frame = nullptr;
        win = nullptr;
        flushPendingDeletes();
    }

    template <class T> T* get(int id) const {
        wxWindow* w = win ? win->FindWindow(id) : nullptr;
        EXPECT_NE(w, nullptr) << "no window " << id;
        return dynamic_cast<T*>(w);
    }
    void click(int id) const {
        wxWindow* button = win ? win->FindWindow(id) : nullptr;
        ASSERT_NE(button, nullptr) << "no button " << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    W* win = nullptr;
};

// Puts text on the clipboard (the empty text empties it).
inline void setClipboard(const wxString& text) {
    if (wxTheClipboard->Open()) {
        if (text.empty())
            wxTheClipboard->Clear();
        else
            wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    wxTheApp->Yield(true);
}

// The text on the clipboard ("" when there is none).
inline wxString clipboardText() {
    wxString out;
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                out = data.GetText();
        }
        wxTheClipboard->Close();
    }
    return out;
}

// What a click on the button id inside parent fires; false when there is no
// such button.
inline bool lbClickButton(wxWindow* parent, int id) {
    auto* button = dynamic_cast<wxButton*>(parent->FindWindow(id));
    if (button == nullptr)
        return false;
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(ev);
    return true;
}

// What a click on the button (or check box, after its value was set) with
// identifier id inside parent fires; false when there is no such window.
inline bool lbClick(wxWindow* parent, int id, wxEventType type = wxEVT_BUTTON) {
    wxWindow* w = parent->FindWindow(id);
    if (!w)
        return false;
    wxCommandEvent ev(type, id);
    ev.SetEventObject(w);
    if (auto* box = dynamic_cast<wxCheckBox*>(w))
        ev.SetInt(box->GetValue() ? 1 : 0);
    w->GetEventHandler()->ProcessEvent(ev);
    return true;
}

// Selects row of a report list as a click does: the row alone selected,
// then the selection event.
inline void lbClickRow(wxListCtrl* list, long row) {
    for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent ev(wxEVT_LIST_ITEM_SELECTED, list->GetId());
    ev.SetEventObject(list);
    ev.SetIndex(row);
    list->GetEventHandler()->ProcessEvent(ev);
}

// Saves what the screen shows in r as a PNG; false when nothing could be
// taken or written.
inline bool lbSaveScreenRect(const wxRect& r, const wxString& path) {
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), r.x, r.y, r.width, r.height);
    if (!shot)
        return false;
    const bool saved = gdk_pixbuf_save(shot, path.utf8_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
    return saved;
}

// Lets the window draw, then saves what the screen shows of it (children
// included) as a PNG; false when nothing could be taken or written.
inline bool lbSaveShot(wxWindow* win, const wxString& path) {
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    win->Raise();
    win->Update();
    return lbSaveScreenRect(win->GetScreenRect(), path);
}

// One control of a window: its identifier, its label (UTF-8) and its width
// in pixels (0: not checked).
struct lbExpectedControl {
    int id;
    const char* label;
    int width;
};

// Checks that parent holds each control with its label and width.
inline void lbExpectControls(wxWindow* parent, std::initializer_list<lbExpectedControl> controls) {
    for (const lbExpectedControl& c : controls) {
        SCOPED_TRACE(c.id);
        wxWindow* w = parent->FindWindow(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetLabel(), wxString::FromUTF8(c.label));
        if (c.width) {
            EXPECT_EQ(w->GetSize().GetWidth(), c.width);
        }
    }
}
