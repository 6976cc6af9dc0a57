/*
 * Draws a percentage bar on the error stream, redrawn only when the whole percentage changes;
 * update() opens the line and finish() closes it, from the caller or the destructor.
 */
#include "cli/lbCliProgress.h"

namespace {
constexpr int kCells = 30;
}

wxString lbCliProgressLine(const wxString& label, int percent) {
    // Rounded down: 50 percent fills 15 of the 30 cells, 99 percent fills 29.
    const int filled = percent * kCells / 100;
    return wxString::Format("%s [%s%s] %3d %%", label, wxString('#', filled), wxString('.', kCells - filled),
                            percent);
}

lbCliProgress::lbCliProgress(lbCliIO& io, const wxString& label) : m_io(io), m_label(label) {}

lbCliProgress::~lbCliProgress() {
    finish();
}

void lbCliProgress::update(std::size_t done, std::size_t total) {
    if (!m_io.progress || total == 0)
        return;
    const int percent = static_cast<int>(done >= total ? 100 : done * 100 / total);
    if (percent == m_shown)
        return;
    m_shown = percent;
    m_open = true;
    lbCliWrite(m_io.err, "\r" + lbCliProgressLine(m_label, percent));
    m_io.err.flush();
}

void lbCliProgress::finish() {
    if (!m_open)
        return;
    m_open = false;
    m_io.err << '\n';
    m_io.err.flush();
}
