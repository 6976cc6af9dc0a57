// The application object: builds the registry, the settings store, the data
// store, the account index and the main frame.
#pragma once

#include <wx/app.h>

class lbApp : public wxApp {
public:
    bool OnInit() override;
    ~lbApp() override;
};
