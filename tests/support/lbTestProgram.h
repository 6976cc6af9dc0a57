// The running program on a temporary database for the GUI tests: settings
// of the test's own that point at the database "Firma" in a temporary
// directory, the main frame started as the program starts it, and the end
// of the program when the object goes.
#pragma once

#include "core/app/lbFu.h"
#include "core/store/lbFile.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbNotebook.h"
#include "gui/app/lbPanel.h"
#include "gui/app/lbStartup.h"

#include "lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

class lbTestProgram {
public:
    lbTestProgram() { wxFileName::Mkdir(db, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL); }
    ~lbTestProgram() { stop(); }
    lbTestProgram(const lbTestProgram&) = delete;
    lbTestProgram& operator=(const lbTestProgram&) = delete;

    // Starts the program on the database (whatever files the test put there
    // first) and makes its directories; frame is null when that failed.
    void start() {
        wxFileConfig cfg("Lodo", "norvex", home / "Lodo.conf", wxString(), wxCONFIG_USE_LOCAL_FILE);
        cfg.Write("dbpath", db);
        cfg.Flush();
        frame = lbStartProgram("lodo", home / "Lodo.conf");
        if (frame) {
            EXPECT_TRUE(lbF->file->makeDirs(db));
        }
    }
    // Ends the program as the user does, through the frame's close box (no
    // unsaved changes may be left), then as stop().
    void close() {
        if (!frame)
            return;
        EXPECT_TRUE(frame->Close());
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle(); // the frame goes
        frame = nullptr;
        glFrame = nullptr;
        lbEndProgram();
    }
    void stop() {
        if (!frame)
            return;
        delete frame;
        frame = nullptr;
        glFrame = nullptr;
        lbEndProgram();
    }

    // The work window of kind, as T (null when it is not one).
    template <class T> T* window(int kind) const {
        return frame ? dynamic_cast<T*>(frame->panel()->notebook()->getNWin(kind)) : nullptr;
    }

    lbTempDir home;   // the settings file
    lbTempDir parent; // holds the database directory
    wxString db = parent / "Firma";
    lbFrame* frame = nullptr;
};
