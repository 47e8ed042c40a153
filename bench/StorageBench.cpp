// Save then load of a full prison's "pldata.json" through SaveDataMgr, and where the time goes; the
// bounded reader on a large save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "data/economy/PLData.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/JsonRead.h"
#include "framework/storage/SaveDataMgr.h"
#include "support/GameTest.h"

namespace {

// Every line built at high levels, every permanent effect bought: the largest file the game writes.
prison::PLData fullPrison() {
    prison::PLData d = prison::PLData::NewRecord();
    for (int no = 0; no < prison::LineDic<prison::ProductLineItem>::kSize; ++no) {
        prison::ProductLineItem item;
        item.LineNo = no;
        item.LineLv = 1999 - no;
        item.TimeLv = 99;
        item.NumOfLine = 9;
        item.DollarPerMin = 123456789012.345 * (no + 1);
        item.BSpecial = no == 2 || no == 5 || no == 8;
        d.m_productLineDic.Set(no, item);
        d.m_parmanentDic.Set(no, prison::ProductLinePermanentEffect{9, 0});
    }
    d.profitMaxLineNo = 10;
    d.profitMinLineNo = 0;
    d.profitMaxPerMin = 1357802469135.8;
    d.profitMinPerMin = 123456789012.345;
    d.profitInterval = 0.75;
    return d;
}

class Folder {
public:
    Folder() : path_(std::filesystem::temp_directory_path() / ("prison-bench-" + std::to_string(::getpid()))) {
        prison::testing::ResetProcessState();
        engine::Debug::SetQuiet(true);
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

void BM_PldataSaveThenLoad(benchmark::State& state) {
    Folder folder;
    const prison::PLData record = fullPrison();
    prison::SaveDataMgr* mgr = prison::SaveDataMgr::getInstance();
    mgr->SaveByJson("pldata.json", record);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(mgr->savePath + "pldata.json"));
    for (auto _ : state) {
        mgr->SaveByJson("pldata.json", record);
        auto back = mgr->LoadByJson<prison::PLData>("pldata.json");
        if (!back) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(back);
    }
}

void BM_PldataSave(benchmark::State& state) {
    Folder folder;
    const prison::PLData record = fullPrison();
    prison::SaveDataMgr* mgr = prison::SaveDataMgr::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(mgr->SaveByJson("pldata.json", record));
}

void BM_PldataLoad(benchmark::State& state) {
    Folder folder;
    prison::SaveDataMgr* mgr = prison::SaveDataMgr::getInstance();
    mgr->SaveByJson("pldata.json", fullPrison());
    for (auto _ : state) {
        auto back = mgr->LoadByJson<prison::PLData>("pldata.json");
        benchmark::DoNotOptimize(back);
    }
}

// The parts of a save and a load without the disk: the record to text, text to record.
void BM_PldataRecordToText(benchmark::State& state) {
    const prison::PLData record = fullPrison();
    for (auto _ : state) {
        std::string text = nlohmann::ordered_json(record).dump();
        benchmark::DoNotOptimize(text);
    }
}

void BM_PldataTextToRecord(benchmark::State& state) {
    const std::string text = nlohmann::ordered_json(fullPrison()).dump();
    for (auto _ : state) {
        prison::PLData back;
        benchmark::DoNotOptimize(prison::JsonRecord::Read(*engine::ParseJson(text), back));
        benchmark::DoNotOptimize(back);
    }
}

// The temp-file write with its two flushes (file and folder), at the file's size.
void BM_PldataAtomicWrite(benchmark::State& state) {
    Folder folder;
    const std::string text = nlohmann::ordered_json(fullPrison()).dump();
    const auto path = std::filesystem::path(engine::Application::persistentDataPath()) / "raw.json";
    for (auto _ : state) benchmark::DoNotOptimize(engine::AtomicFile::Write(path, text));
}

// A large preference file read through the one bounded reader: N entries of {"int": n}, as the
// preferences and the save store hold them. Linear cost: 2x and 4x the entries take 2x and 4x.
void BM_ReadLargeSave(benchmark::State& state) {
    std::string text = "{";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":{\"int\":" + std::to_string(i) + "}";
    text += "}";
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_ReadLargeSave)->Arg(30000)->Arg(60000)->Arg(120000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PldataSaveThenLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PldataSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PldataLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PldataRecordToText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PldataTextToRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PldataAtomicWrite)->Unit(benchmark::kMicrosecond);

} // namespace
