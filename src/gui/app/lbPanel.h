// The work panel: creates the shared service objects and the notebook with
// one page per work window.
#pragma once

#include <wx/panel.h>

class lbFrame;
class lbNotebook;

class lbPanel : public wxPanel {
public:
    explicit lbPanel(lbFrame* frame);
    ~lbPanel() override;

    lbNotebook* notebook() const { return m_notebook; }

private:
    lbFrame* m_frame;
    lbNotebook* m_notebook = nullptr;
};
