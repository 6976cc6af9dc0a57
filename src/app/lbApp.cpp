// Program entry point: --help and --version are answered at once, everything
// else starts the wx application.
#include "gui/app/lbApp.h"

wxIMPLEMENT_APP_NO_MAIN(lbApp);

int main(int argc, char** argv) {
    int status = 0;
    if (lbAnswerBeforeToolkit(argc, argv, status))
        return status;
    return wxEntry(argc, argv);
}
