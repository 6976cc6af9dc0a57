// The peak memory of `lodo-cli check` on large books: a demo year of
// RECORDS records and 2,000 accounts (`lodo-cli demo`), laid out again as
// YEARS years (the same records under each year's time stamps, the account
// list's sums multiplied), so that the books hold RECORDS x YEARS records,
// then `lodo-cli check` as its own process; prints its time, its peak
// resident memory and its verdict (the laid-out years carry no audit chain,
// so the check names that beside the books' consistency).
//
//   lodo_check_peak LODO_CLI WORK_DIR [RECORDS] [YEARS]   (100000 and 10)
//
// The demo year is made once and kept in WORK_DIR (it takes a while).
#include "core/store/lbCents.h"

#include <wx/init.h>
#include <wx/string.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kDemoYear = 2026;

// Runs argv, its output into out (when given); the exit status, or -1.
int run(const std::vector<std::string>& argv, rusage* usage = nullptr, std::string* out = nullptr) {
    int pipefd[2] = {-1, -1};
    if (out && ::pipe(pipefd) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (out) {
            ::dup2(pipefd[1], 1);
            ::close(pipefd[0]);
            ::close(pipefd[1]);
        }
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    if (out) {
        ::close(pipefd[1]);
        char buf[4096];
        ssize_t n;
        while ((n = ::read(pipefd[0], buf, sizeof buf)) > 0)
            out->append(buf, static_cast<size_t>(n));
        ::close(pipefd[0]);
    }
    int status = 0;
    rusage ru{};
    if (::wait4(pid, &status, 0, &ru) < 0)
        return -1;
    if (usage)
        *usage = ru;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a journal file or ledger sheet with the demo year in their
// time stamps (the first field, "dd.mm.YYYY ...") replaced by year.
std::string reYeared(const std::string& bytes, int year) {
    const std::string from = "." + std::to_string(kDemoYear), to = "." + std::to_string(year);
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        end = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(pos, end - pos);
        if (line.size() > 10 && line.compare(5, from.size(), from) == 0)
            line.replace(5, from.size(), to);
        out += line;
        pos = end;
    }
    return out;
}

// The account list with its sums ("Summe S", "Summe H", "Saldo") times years.
std::string multipliedSums(const std::string& bytes, int years) {
    std::string out;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find("\r\n", pos);
        end = end == std::string::npos ? bytes.size() : end;
        std::vector<std::string> fields;
        size_t f = pos;
        while (f < end) {
            const size_t semi = bytes.find(';', f);
            const size_t stop = semi == std::string::npos || semi > end ? end : semi;
            fields.push_back(bytes.substr(f, stop - f));
            f = stop + 1;
        }
        for (size_t i = 4; i <= 6 && i < fields.size(); ++i) {
            int64_t cents = 0;
            if (!fields[i].empty() && lbParseCents(wxString::FromUTF8(fields[i]), cents, true))
                fields[i] = lbFormatCents(cents * years).utf8_string();
        }
        for (const std::string& field : fields)
            out += field + ";";
        out += "\r\n";
        pos = end + 2;
    }
    return out;
}

void spit(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer wx;
    if (argc < 3) {
        std::cerr << "usage: lodo_check_peak LODO_CLI WORK_DIR [RECORDS] [YEARS]\n";
        return 2;
    }
    const std::string cli = fs::absolute(argv[1]).string();
    const fs::path work = argv[2];
    const int records = argc > 3 ? std::atoi(argv[3]) : 100000;
    const int years = argc > 4 ? std::atoi(argv[4]) : 10;
    const fs::path demo = work / ("demo-" + std::to_string(records));
    const fs::path books = work / "books";

    if (!fs::exists(demo / "Konten" / "Kontenliste.csv")) {
        std::cout << "making the demo year (" << records << " records, 2000 accounts) ..." << std::endl;
        fs::remove_all(demo);
        fs::create_directories(work);
        if (run({cli, "demo", demo.string(), "--year", std::to_string(kDemoYear), "--records",
                 std::to_string(records), "--accounts", "2000"}) != 0) {
            std::cerr << "lodo-cli demo failed\n";
            return 1;
        }
    }
    fs::remove_all(books);
    fs::create_directories(books);
    for (const auto& entry : fs::directory_iterator(demo))
        if (entry.is_directory() && entry.path().filename() != "Journal" &&
            entry.path().filename() != "Hauptbuch")
            fs::create_directories(books / entry.path().filename());
    spit(books / "Konten" / "Kontenliste.csv",
         multipliedSums(slurp(demo / "Konten" / "Kontenliste.csv"), years));
    for (int y = 0; y < years; ++y) {
        const int year = kDemoYear - y;
        const std::string suffix = "_" + std::to_string(kDemoYear) + ".csv";
        for (const auto& entry : fs::directory_iterator(demo / "Journal")) {
            std::string name = entry.path().filename().string();
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            name.replace(name.size() - suffix.size(), suffix.size(), "_" + std::to_string(year) + ".csv");
            spit(books / "Journal" / name, reYeared(slurp(entry.path()), year));
        }
        const fs::path from = demo / "Hauptbuch" / ("HB" + std::to_string(kDemoYear));
        for (const auto& entry : fs::recursive_directory_iterator(from))
            if (entry.is_regular_file())
                spit(books / "Hauptbuch" / ("HB" + std::to_string(year)) / fs::relative(entry.path(), from),
                     reYeared(slurp(entry.path()), year));
    }

    rusage usage{};
    std::string out;
    const auto start = std::chrono::steady_clock::now();
    const int status = run({cli, "check", books.string()}, &usage, &out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("lodo-cli check on %d records (%d years of %d), 2000 accounts: %.1f s, peak %.1f MB "
                "(resident), exit status %d\n%s",
                records * years, years, records, seconds, static_cast<double>(usage.ru_maxrss) / 1024.0,
                status, out.c_str());
    // The laid-out years have no audit chain of their own, which the check
    // names; the figure is what counts here.
    return status < 0 ? 1 : 0;
}
