#pragma once

#include <wx/app.h>

class lbApp : public wxApp {
public:
    bool OnInit() override;
    ~lbApp() override;
};
