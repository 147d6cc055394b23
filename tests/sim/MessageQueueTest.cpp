/*
 * Exercises the simulated message queue through the WindowTest fixture: tests create windows,
 * attach handlers with On, drive delivery with sim::RunUntilIdle, GetMessage or PeekMessage, and
 * check the delivery log or values the handlers captured. Simulated time moves through
 * sim::AdvanceClock, sim::Wait, waits inside GetMessage and the cost of window moves, so timer
 * tests can name exact tick counts. Most tests drain the queue first so that creation messages
 * stay out of what is checked.
 */
#include "WindowTestSupport.h"

#include <chrono>

namespace simtest {
namespace {

using MessageQueue = WindowTest;

// The post with wParam 1 only queues, while the send with wParam 2 is delivered before SendMessage
// returns, so the log reads 2 then 1 although 1 was queued first.
TEST_F(MessageQueue, SentMessagesRunBeforePostedOnes) {
  HWND h = Create("A");
  On(h, WM_USER + 1, [](HWND hwnd, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    PostMessage(hwnd, WM_USER, 1, 0);
    SendMessage(hwnd, WM_USER, 2, 0);
    return 0;
  });
  sim::RunUntilIdle();
  ClearLog();
  PostMessage(h, WM_USER + 1, 0, 0);
  EXPECT_TRUE(Log().empty()) << "posting delivers nothing by itself";
  sim::RunUntilIdle();
  std::vector<WPARAM> order;
  for (const Delivered& d : Log())
    if (d.msg == WM_USER) order.push_back(d.wParam);
  EXPECT_EQ(order, (std::vector<WPARAM>{2, 1}));
}

TEST_F(MessageQueue, GetMessageEndsAtQuitAndReportsADeadlock) {
  HWND h = Create("A");
  sim::RunUntilIdle();
  PostMessage(h, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER)) << "queued messages come before the quit";
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 3u);
  // The quit was consumed and nothing else can arrive, so a third call answers -1 instead of
  // blocking forever.
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), -1) << "with nothing that could ever arrive, waiting would hang";
}

TEST_F(MessageQueue, MessagePosAndTimeAreThoseOfTheRetrievedMessage) {
  HWND h = Create("A");
  sim::RunUntilIdle();
  SetCursorPos(-5, 40);  // clipped to the screen
  sim::AdvanceClock(1234);
  PostMessage(h, WM_USER, 0, 0);
  // Although this move comes after the post, its position is what the message carries, with y -20
  // clipped to 0, while the message's time stays 1234.
  SetCursorPos(300, -20);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.pt.x, 300);
  EXPECT_EQ(msg.pt.y, 0);
  EXPECT_EQ(GET_X_LPARAM(GetMessagePos()), 300);
  EXPECT_EQ(GetMessageTime(), 1234);
}

TEST_F(MessageQueue, TimersFireInSimulatedTime) {
  HWND h = Create("A");
  sim::RunUntilIdle();
  std::vector<DWORD> ticks;
  On(h, WM_TIMER, [&](HWND, UINT, WPARAM id, LPARAM) -> std::optional<LRESULT> {
    if (id == 7) ticks.push_back(GetTickCount());
    return 0;
  });
  ASSERT_EQ(SetTimer(h, 7, 100, nullptr), 7u);
  sim::Wait(99);
  EXPECT_TRUE(ticks.empty());
  // The clock reaches 99 + 251 = 350 ms, passing the due times 100, 200 and 300 but not 400.
  sim::Wait(251);
  EXPECT_EQ(ticks, (std::vector<DWORD>{100, 200, 300}));

  // A busy thread gets one tick for the whole time it was busy.
  ticks.clear();
  // The clock jumps from 350 to 800 ms with no pumping, past several due times, yet the drain that
  // follows delivers one WM_TIMER.
  sim::AdvanceClock(450);
  sim::RunUntilIdle();
  EXPECT_EQ(ticks.size(), 1u);
  SetTimer(h, 7, 1000, nullptr);  // setting it again restarts it
  sim::Wait(999);
  EXPECT_EQ(ticks.size(), 1u);
  // The 1000 ms interval counts from the restart, so 999 ms gives nothing and one more millisecond
  // gives a tick.
  sim::Wait(1);
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_TRUE(KillTimer(h, 7));
  sim::Wait(5000);
  EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(MessageQueue, TimersRunOutAtTheLimit) {
  HWND h = Create("A");
  // With room for two timers, a third distinct id fails; resetting id 2 takes no new slot, and
  // killing id 1 frees one for id 3.
  sim::SetTimerLimit(2);
  EXPECT_EQ(SetTimer(h, 1, 100, nullptr), 1u);
  EXPECT_EQ(SetTimer(h, 2, 100, nullptr), 2u);
  EXPECT_EQ(SetTimer(h, 3, 100, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SYSTEM_RESOURCES));
  EXPECT_EQ(SetTimer(h, 2, 500, nullptr), 2u) << "resetting a live timer takes no new one";
  KillTimer(h, 1);
  EXPECT_EQ(SetTimer(h, 3, 100, nullptr), 3u);
}

TEST_F(MessageQueue, ThreadTimersRunTheirCallback) {
  // Static so that the captureless lambda, which converts to a TIMERPROC pointer, can reach it;
  // cleared so a repeated run starts empty.
  static std::vector<std::pair<HWND, DWORD>> calls;
  calls.clear();
  TIMERPROC proc = [](HWND hwnd, UINT, UINT_PTR, DWORD time) { calls.emplace_back(hwnd, time); };
  UINT_PTR id = SetTimer(nullptr, 0, 100, proc);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(SetTimer(nullptr, id, 300, proc), id) << "naming a live thread timer restarts it";
  sim::Wait(350);
  // Only the restarted 300 ms period fires within 350 ms, once, with a null window and time 300.
  EXPECT_EQ(calls, (std::vector<std::pair<HWND, DWORD>>{{nullptr, 300}}));
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(MessageQueue, RegisteredMessagesStayInTheirRange) {
  UINT first = RegisterWindowMessage("SimTestMessage");
  // Each new name takes the next number, so the loop fills 0xC001 through 0xFFFF with 0x3FFF names
  // and the next new name fails.
  EXPECT_EQ(first, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("SIMTESTMESSAGE"), first) << "names are compared without case";
  for (UINT i = 1; i <= 0xFFFF - 0xC000; ++i)
    ASSERT_EQ(RegisterWindowMessage(("SimTestMessage" + std::to_string(i)).c_str()), 0xC000u + i);
  EXPECT_EQ(RegisterWindowMessage("OneTooMany"), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(RegisterWindowMessage("SimTestMessage"), first) << "names already known still answer";
}

TEST_F(MessageQueue, GetMessageWaitsForTheNextTimer) {
  HWND h = Create("A");
  sim::RunUntilIdle();
  SetTimer(h, 1, 250, nullptr);
  MSG msg;
  // With nothing queued, GetMessage moves the simulated clock straight to the timer's due time,
  // 250.
  ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(GetTickCount(), 250u);
}

// Without a driver only the program's timers can come. Nothing watches a
// program none of whose windows shows, so its clock may not race ahead: it
// waits for its timers in real time, as on Windows.
TEST_F(MessageQueue, WithoutADriverTimersComeInRealTimeOnlyWhileNoWindowOfTheProgramShows) {
  using namespace std::chrono_literals;
  // The shell's window shows, and is not the program's.
  sim::SetTaskbar(ABE_BOTTOM, 30);
  ASSERT_TRUE(IsWindowVisible(sim::TaskbarWindow()));
  const struct {
    const char* name;
    DWORD style;
    RECT rect;
    UINT interval;
    bool realTime;
  } cases[] = {
      {"shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250}, 60'000, false},
      {"hidden", WS_OVERLAPPEDWINDOW, {100, 100, 300, 250}, 150, true},
      {"shown off every monitor", WS_POPUP | WS_VISIBLE, {5000, 5000, 5200, 5150}, 150, true},
      {"shown without a size", WS_POPUP | WS_VISIBLE, {100, 100, 100, 100}, 150, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = Create(c.name, c.style, c.rect);
    sim::RunUntilIdle();
    // The shown case uses 60 000 ms, which would break the 30 s bound below if it were waited for
    // in real time.
    SetTimer(h, 1, c.interval, nullptr);
    const DWORD start = GetTickCount();
    const auto realStart = std::chrono::steady_clock::now();
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    const auto realElapsed = std::chrono::steady_clock::now() - realStart;
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(GetTickCount() - start, c.interval) << "the simulated clock reaches the timer";
    if (c.realTime) {
      EXPECT_GE(realElapsed, std::chrono::milliseconds(c.interval));
    } else {
      EXPECT_LT(realElapsed, 30s) << "the simulated clock jumps";
    }
    DestroyWindow(h);
  }
}

TEST_F(MessageQueue, AnAnimationPollingTheClockEnds) {
  HWND h = Create("A", WS_POPUP | WS_VISIBLE, {0, 0, 100, 30});
  // Each frame moves the window, and moving costs time: a slide of 200 ms
  // takes a known number of frames.
  DWORD start = GetTickCount();
  // 20 frames for 200 ms means each pass costs 10 ms: 19 passes must stay under 200 and 20 must
  // reach it.
  int frames = 0;
  for (DWORD t = 0; t < 200; t = GetTickCount() - start, ++frames) {
    SetWindowPos(h, nullptr, 0, static_cast<int>(-30 * t / 200), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(h);
  }
  EXPECT_EQ(frames, 20);

  // A loop that only reads the clock still ends.
  start = GetTickCount();
  // Nothing in the body moves time, so this loop ends only because the simulation advances a clock
  // that keeps being polled.
  while (GetTickCount() - start < 5) {
  }
  sim::SetWindowPosCost(0);
  start = GetTickCount();
  SetWindowPos(h, nullptr, 1, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(GetTickCount(), start);
}

TEST_F(MessageQueue, PaintIsMadeWhenNeededAndOnce) {
  HWND h = Create("A");
  int paints = 0;
  On(h, WM_PAINT, [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    ++paints;
    return std::nullopt;  // the default procedure validates
  });
  sim::RunUntilIdle();
  EXPECT_EQ(paints, 1);
  UpdateWindow(h);
  EXPECT_EQ(paints, 1);
  InvalidateRect(h, nullptr, TRUE);
  // The invalidated window is painted at once and validated, so the drain that follows paints
  // nothing.
  UpdateWindow(h);
  EXPECT_EQ(paints, 2);
  sim::RunUntilIdle();
  EXPECT_EQ(paints, 2);
}

TEST_F(MessageQueue, AProgramThatNeverGoesIdleIsReported) {
  HWND h = Create("A");
  On(h, WM_USER, [](HWND hwnd, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    PostMessage(hwnd, WM_USER, 0, 0);
    return 0;
  });
  PostMessage(h, WM_USER, 0, 0);
  // The handler reposts itself, so the queue never empties and RunUntilIdle throws instead of
  // looping forever.
  EXPECT_THROW(sim::RunUntilIdle(), std::runtime_error);
}

}  // namespace
}  // namespace simtest
