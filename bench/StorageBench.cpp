// Save then load of a 100 KB JSON record through SaveDataMgr, and where the time goes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "framework/storage/SaveDataMgr.h"
#include "support/GameTest.h"

namespace {

struct Line {
    int lineNo = 0;
    int level = 1;
    double income = 0;
    std::string name;
    std::vector<int> stations;
    PRISON_JSON_FIELDS(lineNo, level, income, name, stations)
};

struct BigRecord {
    std::string playerDollars = "800";
    int64_t lastTime = 0;
    std::vector<Line> lines;
    PRISON_JSON_FIELDS(playerDollars, lastTime, lines)
};

BigRecord makeRecord() {
    BigRecord r;
    r.playerDollars = std::string(60, '7');
    r.lastTime = 1767225600123;
    for (int i = 0; i < 880; ++i) {
        Line l;
        l.lineNo = i;
        l.level = i % 50;
        l.income = 1234.5678 * i;
        l.name = "ProLine" + std::to_string(i) + "Mgr";
        l.stations = {i, i + 1, i + 2, i + 3, i + 4, i + 5, i + 6, i + 7};
        r.lines.push_back(l);
    }
    return r;
}

class Folder {
public:
    Folder() : path_(std::filesystem::temp_directory_path() / ("prison-bench-" + std::to_string(::getpid()))) {
        prison::testing::ResetProcessState();
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_.string());
    }
    ~Folder() {
        prison::testing::ResetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

void BM_SaveThenLoad100KB(benchmark::State& state) {
    Folder folder;
    const BigRecord record = makeRecord();
    prison::SaveDataMgr* mgr = prison::SaveDataMgr::getInstance();
    mgr->SaveByJson("gamedata.json", record);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(mgr->savePath + "gamedata.json"));
    for (auto _ : state) {
        mgr->SaveByJson("gamedata.json", record);
        auto back = mgr->LoadByJson<BigRecord>("gamedata.json");
        benchmark::DoNotOptimize(back);
    }
}

void BM_Save100KB(benchmark::State& state) {
    Folder folder;
    const BigRecord record = makeRecord();
    prison::SaveDataMgr* mgr = prison::SaveDataMgr::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(mgr->SaveByJson("gamedata.json", record));
}

void BM_Load100KB(benchmark::State& state) {
    Folder folder;
    prison::SaveDataMgr* mgr = prison::SaveDataMgr::getInstance();
    mgr->SaveByJson("gamedata.json", makeRecord());
    for (auto _ : state) {
        auto back = mgr->LoadByJson<BigRecord>("gamedata.json");
        benchmark::DoNotOptimize(back);
    }
}

// The parts of a save: turning the record into text, and the temp-file write with its fsync.
void BM_RecordToText100KB(benchmark::State& state) {
    const BigRecord record = makeRecord();
    for (auto _ : state) {
        std::string text;
        prison::JsonRecord::WriteText(record, text);
        benchmark::DoNotOptimize(text);
    }
}

void BM_TextToRecord100KB(benchmark::State& state) {
    const std::string text = nlohmann::json(makeRecord()).dump();
    for (auto _ : state) {
        BigRecord back;
        benchmark::DoNotOptimize(prison::JsonRecord::ReadText(text, back));
        benchmark::DoNotOptimize(back);
    }
}

void BM_AtomicWrite100KB(benchmark::State& state) {
    Folder folder;
    const std::string text(100 * 1024, 'x');
    const auto path = std::filesystem::path(engine::Application::persistentDataPath()) / "raw.json";
    for (auto _ : state) benchmark::DoNotOptimize(engine::AtomicFile::Write(path, text));
}

BENCHMARK(BM_SaveThenLoad100KB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save100KB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load100KB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordToText100KB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextToRecord100KB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtomicWrite100KB)->Unit(benchmark::kMicrosecond);

} // namespace
