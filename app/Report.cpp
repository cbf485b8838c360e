/*
 * Carries a scenario run's results as JSON records, one to a line, and turns them back into counts
 * and printed text. PipeReport writes records to its descriptor; takeRecord reads one and updates
 * a FileOutcome, which OutcomeReport updates directly with no pipe between. Both ends of the pipe
 * must agree on the "t" words, so a new kind needs a sender and a branch in takeRecord.
 */
#include "app/Report.h"
#include "app/ValueText.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace app {

std::string checkLine(const std::string& file, size_t step, const std::string& what, const std::string& expected,
                      const std::string& found) {
    return stepLine(file, step, what + ": expected " + expected + ", found " + found);
}

std::string stepLine(const std::string& file, size_t step, const std::string& message) {
    return file + ": /steps/" + std::to_string(step) + ": " + message;
}

void PipeReport::send(const std::string& kind, const std::string& text, long step) {
    nlohmann::json r = {{"t", kind}};
    if (!text.empty()) r["text"] = text;
    if (step >= 0) r["step"] = step;
    // Line breaks inside the text are escaped by dump, which keeps a record on one line, and bytes
    // that are not valid UTF-8 are replaced instead of making dump throw.
    sendLine(r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void PipeReport::sendLine(const std::string& line) {
    // Whole records, so a crash right after leaves nothing half-written behind.
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        // A pipe may take only part of the data: if 100 of 250 bytes go out, the loop carries on
        // with the other 150.
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= size_t(n);
    }
}

void PipeReport::stepStarts(size_t index) { send("step", {}, long(index)); }
void PipeReport::passed() { send("pass"); }
void PipeReport::failed(const std::string& line) { send("fail", line); }
void PipeReport::printed(const std::string& line) { send("print", line); }
void PipeReport::unusable(const std::string& line) { send("unusable", line); }
void PipeReport::frameTimes(const std::vector<double>& seconds) {
    sendLine(nlohmann::json{{"t", "frames"}, {"seconds", seconds}}.dump() + "\n");
}
void PipeReport::finished() { send("done"); }

bool takeRecord(const std::string& line, FileOutcome& outcome) {
    // Parsing without exceptions gives a discarded value for broken text, which the object test
    // below turns away.
    nlohmann::json r = nlohmann::json::parse(line, nullptr, false);
    if (!r.is_object() || !r.contains("t") || !r["t"].is_string()) return false;
    std::string kind = r["t"].get<std::string>();
    std::string text = r.value("text", std::string());
    if (kind == "step") {
        outcome.step = r.value("step", -1L);
    } else if (kind == "pass") {
        ++outcome.passed;
    } else if (kind == "fail") {
        ++outcome.failed;
        std::printf("%s\n", printable(text).c_str());
    } else if (kind == "print") {
        std::printf("%s\n", printable(text).c_str());
    } else if (kind == "unusable") {
        outcome.unusable = true;
        std::printf("%s\n", printable(text).c_str());
    } else if (kind == "frames") {
        // JSON has no infinity or NaN, so dump writes such a time as null and the number test
        // drops it here.
        if (r.contains("seconds") && r["seconds"].is_array())
            for (const auto& s : r["seconds"])
                if (s.is_number()) outcome.frameSeconds.push_back(s.get<double>());
    } else if (kind == "done") {
        outcome.finished = true;
    } else {
        return false;
    }
    // Flushed at each record so that lines show while the run is still going.
    std::fflush(stdout);
    return true;
}

namespace {

void say(const std::string& line) {
    std::printf("%s\n", printable(line).c_str());
    std::fflush(stdout);
}

}  // namespace

void OutcomeReport::failed(const std::string& line) {
    ++outcome_.failed;
    say(line);
}

void OutcomeReport::printed(const std::string& line) { say(line); }

void OutcomeReport::unusable(const std::string& line) {
    outcome_.unusable = true;
    say(line);
}

void OutcomeReport::frameTimes(const std::vector<double>& seconds) {
    // Appends, so times reported in several calls add up as they do in takeRecord.
    outcome_.frameSeconds.insert(outcome_.frameSeconds.end(), seconds.begin(), seconds.end());
}

}  // namespace app
