#pragma once
// Sets the process-wide screen size for a test and puts the previous one back afterwards.

#include "engine/app/application.h"

class ScreenSize {
 public:
  ScreenSize() : m_width(engine::Application::ScreenWidth()), m_height(engine::Application::ScreenHeight()) {}
  ~ScreenSize() { engine::Application::SetScreenSize(m_width, m_height); }
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;

  void Set(int width, int height) { engine::Application::SetScreenSize(width, height); }

 private:
  int m_width;
  int m_height;
};
