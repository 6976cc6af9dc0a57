// How the addresses of reference files are made. Kept apart from the
// transfers (core/app/lbDownload.cpp), so that a program that only needs the
// addresses does not load the network libraries. The shipped reference
// directory is the settings store's default (core/store/lbConf).
#include "core/store/lbReference.h"

const char* const lbRefChartPath = "CSV/Kontenliste.csv";

wxString lbRefXmlPath(const wxString& name) {
    return "XML/" + name;
}
wxString lbRefBdfPath(const wxString& name) {
    return "BDF/" + name;
}

wxString lbJoinUrl(const wxString& base, const wxString& relative) {
    if (base.empty())
        return relative;
    const bool baseSlash = base.EndsWith("/");
    const bool relSlash = relative.StartsWith("/");
    if (baseSlash && relSlash)
        return base + relative.Mid(1);
    if (!baseSlash && !relSlash)
        return base + "/" + relative;
    return base + relative;
}

wxString lbUrlFileName(const wxString& url) {
    return url.AfterLast('/');
}
