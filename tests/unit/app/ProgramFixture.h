#pragma once
// The `puppy` program run as a user runs it: in a process of its own, in a throwaway folder,
// with its standard output and error kept for the test to read.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace puppy_program_test {

namespace fs = std::filesystem;

inline std::string programPath() {
    if (const char* p = std::getenv("PUPPY_EXE"); p && *p) return p;
    // Run by hand from the build folder: the program sits beside the tests.
    return (fs::read_symlink("/proc/self/exe").parent_path() / "puppy").string();
}

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int status = -1;  // exit status; 128 + the signal for one ended by a signal
    bool signaled = false;
    std::string out, err;
};

// Runs of the program in a folder of their own, removed afterwards.
class ProgramRuns {
public:
    ProgramRuns() {
        std::string pattern = (fs::temp_directory_path() / "puppy-runner-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~ProgramRuns() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    ProgramRuns(const ProgramRuns&) = delete;
    ProgramRuns& operator=(const ProgramRuns&) = delete;

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // What the program running or last run has written on its standard output so far.
    std::string output() const { return readFile(dir_ / "stdout"); }

    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }

    // Starts the program with its output going to files; `env` entries are "NAME=value", or
    // "NAME" for a variable the program must not have. With `largestFile`, no file it writes
    // may grow past that many bytes (as `ulimit -f` sets).
    pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                std::optional<rlim_t> largestFile = std::nullopt) {
        std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
        pid_t pid = ::fork();
        if (pid == 0) {
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            for (const auto& kv : env) ::putenv(const_cast<char*>(kv.c_str()));
            if (largestFile) {
                rlimit limit{*largestFile, *largestFile};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<std::string> all = {programPath()};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    // A program that has not ended within `limit` is stopped, and its status tells so.
    Outcome finish(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(120)) {
        Outcome r;
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.signaled = WIFSIGNALED(status);
        r.out = readFile(dir_ / "stdout");
        r.err = readFile(dir_ / "stderr");
        return r;
    }

    Outcome run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        return finish(start(args, env));
    }

    fs::path dir_;
};

class Program : public ::testing::Test, public ProgramRuns {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty()) << "no temporary folder";
        ASSERT_TRUE(fs::exists(programPath())) << programPath();
    }
};

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace puppy_program_test
