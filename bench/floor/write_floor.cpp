// The posting's file writes and syncs done directly, without the program:
// the floor the posting latency is measured against. For every booking
// record of a file in the journal's column layout (a first line and its "-"
// lines) it does what saving the record does to the disk today:
//   - the account list kept as ".bak" and rewritten, each as a temporary
//     file written, synced, renamed over the target, and the directory synced;
//   - one line appended and synced per booking side to that account's ledger
//     sheet (the directory synced when the sheet is new);
//   - the record's journal lines appended in one write and synced.
// Usage: lodo_write_floor DIR ACCOUNT_LIST POST_FILE
// DIR is an empty scratch directory; ACCOUNT_LIST gives the list's bytes.
// Prints the number of records and of syncs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

long g_syncs = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        std::perror(what.c_str());
        std::exit(1);
    }
}

void syncFd(int fd, const std::string& what) {
    check(::fsync(fd) == 0, what);
    ++g_syncs;
}

void syncDir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(fd >= 0, dir);
    syncFd(fd, dir);
    ::close(fd);
}

void writeAll(int fd, const std::string& bytes, const std::string& what) {
    check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), what);
}

void replaceFile(const std::string& dir, const std::string& name, const std::string& bytes) {
    const std::string tmp = dir + "/" + name + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    check(fd >= 0, tmp);
    writeAll(fd, bytes, tmp);
    syncFd(fd, tmp);
    ::close(fd);
    check(::rename(tmp.c_str(), (dir + "/" + name).c_str()) == 0, name);
    syncDir(dir);
}

void appendFile(const std::string& dir, const std::string& path, const std::string& bytes, bool& isNew) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    check(fd >= 0, path);
    writeAll(fd, bytes, path);
    syncFd(fd, path);
    ::close(fd);
    if (isNew) {
        syncDir(dir);
        isNew = false;
    }
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ';'))
        out.push_back(field);
    out.resize(10);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DIR ACCOUNT_LIST POST_FILE\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::ifstream listIn(argv[2], std::ios::binary);
    std::ostringstream listBytes;
    listBytes << listIn.rdbuf();
    const std::string list = listBytes.str();
    const std::string ledgers = dir + "/Hauptbuch";
    ::mkdir(ledgers.c_str(), 0777);

    std::vector<std::vector<std::string>> records;
    std::ifstream post(argv[3], std::ios::binary);
    std::string line;
    while (std::getline(post, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.compare(0, 2, "-;") != 0 || records.empty())
            records.emplace_back();
        records.back().push_back(line);
    }

    std::set<std::string> sheets;
    for (const auto& record : records) {
        replaceFile(dir, "Kontenliste.csv.bak", list);
        replaceFile(dir, "Kontenliste.csv", list);
        std::string journal;
        for (const std::string& l : record) {
            const std::vector<std::string> f = fields(l);
            for (int side : {1, 4}) {
                if (f[side].empty())
                    continue;
                const std::string path = ledgers + "/Konto_" + f[side] + ".csv";
                bool isNew = sheets.insert(path).second;
                appendFile(ledgers, path,
                           "03.03.2024 14:05:09;" + f[side] + ";" + f[side + 2] + ";;;1200;" + f[side + 2] +
                               ";BSA;\r\n",
                           isNew);
            }
            journal += l + "\r\n";
        }
        bool journalNew = false;
        appendFile(dir, dir + "/Journal.csv", journal, journalNew);
    }
    std::printf("%zu %ld\n", records.size(), g_syncs);
    return 0;
}
