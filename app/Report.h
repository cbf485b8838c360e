#pragma once
// What a scenario run tells: checks passed and failed, printed values, an unusable file. The
// child process running a file sends these to the parent over a pipe, one JSON line each.
#include <cstddef>
#include <string>
#include <vector>

namespace app {

class Report {
public:
    virtual ~Report() = default;
    virtual void stepStarts(size_t index) = 0;
    virtual void passed() = 0;
    virtual void failed(const std::string& line) = 0;
    virtual void printed(const std::string& line) = 0;
    virtual void unusable(const std::string& line) = 0;
    // How long each frame took, in seconds.
    virtual void frameTimes(const std::vector<double>& seconds) = 0;
    // The file ran to its end (a child that stops before this crashed).
    virtual void finished() = 0;
};

// "file: /steps/3: what: expected E, found F"
std::string checkLine(const std::string& file, size_t step, const std::string& what, const std::string& expected,
                      const std::string& found);
// "file: /steps/3: message"
std::string stepLine(const std::string& file, size_t step, const std::string& message);

// Writes records to a pipe (the child's side).
class PipeReport final : public Report {
public:
    explicit PipeReport(int fd) : fd_(fd) {}
    void stepStarts(size_t index) override;
    void passed() override;
    void failed(const std::string& line) override;
    void printed(const std::string& line) override;
    void unusable(const std::string& line) override;
    void frameTimes(const std::vector<double>& seconds) override;
    void finished() override;

private:
    void send(const std::string& kind, const std::string& text = {}, long step = -1);
    void sendLine(const std::string& line);
    int fd_;
};

// The parent's side: counts what arrives and prints the lines to standard output.
struct FileOutcome {
    int passed = 0;
    int failed = 0;
    bool unusable = false;
    bool finished = false;
    long step = -1;  // the step under way when the last record came
    std::vector<double> frameSeconds;
};

// Takes one record line; false when the line is not a record.
bool takeRecord(const std::string& line, FileOutcome& outcome);

// Counts and prints what a run in this same process tells, as takeRecord does for a child's
// records (a browser page runs one file and has no child to run it in).
class OutcomeReport final : public Report {
public:
    explicit OutcomeReport(FileOutcome& outcome) : outcome_(outcome) {}
    void stepStarts(size_t index) override { outcome_.step = long(index); }
    void passed() override { ++outcome_.passed; }
    void failed(const std::string& line) override;
    void printed(const std::string& line) override;
    void unusable(const std::string& line) override;
    void frameTimes(const std::vector<double>& seconds) override;
    void finished() override { outcome_.finished = true; }

private:
    FileOutcome& outcome_;
};

}  // namespace app
