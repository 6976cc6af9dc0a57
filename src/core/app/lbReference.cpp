// Where the reference files lie and how their addresses are made: the
// shipped reference directory, file:// addresses and joined URLs. Kept apart
// from the transfers (lbDownload.cpp), so that a program that only needs the
// shipped files does not load the network libraries.
#include "core/app/lbDownload.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <filesystem>
#include <string>

#ifndef LODO_REFERENCE_DIR
#error "LODO_REFERENCE_DIR must name the directory of the shipped reference files"
#endif
#if !defined(LODO_BUILD_DIR) || !defined(LODO_REFERENCE_FROM_BIN)
#error "LODO_BUILD_DIR and LODO_REFERENCE_FROM_BIN must name the build tree and the installed reference files"
#endif

const char* const lbRefChartPath = "CSV/Kontenliste.csv";

wxString lbRefXmlPath(const wxString& name) {
    return "XML/" + name;
}
wxString lbRefBdfPath(const wxString& name) {
    return "BDF/" + name;
}

wxString lbReferenceDirFor(const wxString& exePath, const wxString& buildDir, const wxString& sourceRefDir) {
    namespace fs = std::filesystem;
    const fs::path exe = fs::path(exePath.utf8_string()).lexically_normal();
    fs::path build = fs::path(buildDir.utf8_string()).lexically_normal();
    if (!build.has_filename()) // "/b/build/" names the same directory as "/b/build"
        build = build.parent_path();
    // Inside the build tree when the build directory is a whole-component
    // prefix of the program's path ("build-x/lodo" is not inside "build").
    const fs::path rel = exe.parent_path().lexically_relative(build);
    if (!build.empty() && !rel.empty() && *rel.begin() != "..")
        return sourceRefDir;
    const fs::path installed = (exe.parent_path() / LODO_REFERENCE_FROM_BIN).lexically_normal();
    return wxString::FromUTF8(installed.string());
}

wxString lbReferenceDir() {
    const wxString exe = wxStandardPaths::Get().GetExecutablePath(); // symbolic links resolved
    std::error_code ec;
    const std::filesystem::path build = std::filesystem::weakly_canonical(LODO_BUILD_DIR, ec);
    return lbReferenceDirFor(exe, wxString::FromUTF8(ec ? std::string(LODO_BUILD_DIR) : build.string()),
                             wxString::FromUTF8(LODO_REFERENCE_DIR));
}

wxString lbDefaultRefUrl() {
    return lbFileUrl(lbReferenceDir());
}

wxString lbFileUrl(const wxString& dir) {
    wxFileName fn = wxFileName::DirName(dir);
    fn.MakeAbsolute();
    std::string path = fn.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR).utf8_string();
    if (path.empty() || path.back() != '/')
        path += '/';
    // Every byte outside the unreserved set (and the path separator) is
    // percent-encoded, so blanks and umlauts in the path survive.
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return wxString::FromUTF8(url);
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
