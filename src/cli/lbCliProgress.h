// A progress bar for long work on a terminal: one line on the error stream,
// redrawn in place ("\r") whenever the shown percentage changes, and ended
// with a line break. Without a terminal (io.progress false) it draws nothing,
// so pipes and logs stay clean.
#pragma once

#include "cli/lbCli.h"
#include "core/store/lbMz.h"

#include <cstddef>

class lbCliProgress {
public:
    lbCliProgress(lbCliIO& io, const wxString& label);
    ~lbCliProgress();
    lbCliProgress(const lbCliProgress&) = delete;
    lbCliProgress& operator=(const lbCliProgress&) = delete;

    // done of total steps are finished.
    void update(std::size_t done, std::size_t total);
    // update as the progress callback of a backup or a restore, which it
    // never asks to stop.
    lbMzProgress callback() {
        return [this](std::size_t done, std::size_t total) {
            update(done, total);
            return true;
        };
    }
    // Ends the bar's line (also done by the destructor).
    void finish();

private:
    lbCliIO& m_io;
    wxString m_label;
    int m_shown = -1; // percentage last drawn
    bool m_open = false;
};

// The bar's text for a percentage: label, 30 cells, the percentage.
wxString lbCliProgressLine(const wxString& label, int percent);
