// The posting's file writes and syncs done directly, without the program:
// the floor the posting latency is measured against. For every booking
// record of a file in the journal's column layout (a first line and its "-"
// lines) it does to the disk what saving the record does, with the same
// durability and the same three syncs:
//   - the new account list written to a temporary file beside it;
//   - an intent file holding the new list and every line to append,
//     written and synced (the commit point);
//   - the account list's ".bak" made a hard link to the old list, the
//     temporary file renamed over the list, one line appended per booking
//     side to that account's ledger sheet, the record's journal lines
//     appended in one write - none of them synced on its own;
//   - one sync of the file system, then the intent emptied and synced.
// Usage: lodo_write_floor DIR ACCOUNT_LIST POST_FILE
// DIR is an empty scratch directory; ACCOUNT_LIST gives the list's bytes.
// Prints the number of records and of syncs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

void writeFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    check(fd >= 0, path);
    writeAll(fd, bytes, path);
    ::close(fd);
}

void appendFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    check(fd >= 0, path);
    writeAll(fd, bytes, path);
    ::close(fd);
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

    const std::string listPath = dir + "/Kontenliste.csv";
    writeFile(listPath, list);
    const std::string intentPath = dir + "/.intent";
    const int intent = ::open(intentPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    check(intent >= 0, intentPath);
    syncDir(dir);
    g_syncs = 0; // the set-up's syncs are no posting's
    for (const auto& record : records) {
        writeFile(listPath + ".tmp", list);
        std::vector<std::pair<std::string, std::string>> appends;
        std::string journal;
        for (const std::string& l : record) {
            const std::vector<std::string> f = fields(l);
            for (int side : {1, 4}) {
                if (f[side].empty())
                    continue;
                appends.emplace_back(ledgers + "/Konto_" + f[side] + ".csv",
                                     "03.03.2024 14:05:09;" + f[side] + ";" + f[side + 2] + ";;;1200;" +
                                         f[side + 2] + ";BSA;\r\n");
            }
            journal += l + "\r\n";
        }
        appends.emplace_back(dir + "/Journal.csv", journal);

        std::string what = list;
        for (const auto& [path, bytes] : appends)
            what += path + "\n" + bytes;
        check(::ftruncate(intent, 0) == 0 &&
                  ::pwrite(intent, what.data(), what.size(), 0) == static_cast<ssize_t>(what.size()),
              intentPath);
        syncFd(intent, intentPath);

        ::unlink((listPath + ".bak").c_str());
        check(::link(listPath.c_str(), (listPath + ".bak").c_str()) == 0, listPath + ".bak");
        check(::rename((listPath + ".tmp").c_str(), listPath.c_str()) == 0, listPath);
        for (const auto& [path, bytes] : appends)
            appendFile(path, bytes);
        check(::syncfs(intent) == 0, "syncfs");
        ++g_syncs;
        check(::ftruncate(intent, 0) == 0, intentPath);
        syncFd(intent, intentPath);
    }
    ::close(intent);
    std::printf("%zu %ld\n", records.size(), g_syncs);
    return 0;
}
