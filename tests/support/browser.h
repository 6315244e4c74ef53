// Headless Chromium for the end-to-end tests of kestramo-view's pages: a
// page as the browser has it once loaded, its console messages, and what a
// reader sees of it in a frame of a given width (measured in a frame, since
// a headless window has a minimum width), links followed from it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/command_runner.h"

namespace zoltea::testing {

// The browser that the test command installs.
inline const std::string CHROMIUM = "/usr/bin/chromium";

// The page at `page` in `folder` as headless Chromium has it once loaded:
// the DOM on the output, the log (console messages among it) on the error
// stream.
CommandResult load_in_chromium(const TemporaryFolder& folder,
                               const std::string& page,
                               std::vector<std::string> flags = {});

// The console messages of a log as headless Chromium writes it, a line
// each.
std::string console_lines(const std::string& log);

std::size_t count_of(const std::string& text, const std::string& part);

// What a reader sees of a page in a frame of a width.
struct PageView {
  bool fits = false;  // the page needs no sideways scroll
  // Chart texts (of the SVG charts, their captions, the heat maps and their
  // keys) that are not the size of the body text, with the size they have.
  std::vector<std::string> off_size;
  // Table headings broken inside a word, pairs (03-11) broken at all.
  std::vector<std::string> broken;
  std::vector<std::string> charts;     // the charts' names, in order
  std::vector<std::string> headings;   // of sections and tables, in order
  std::vector<std::string> tables;     // each table's class, in order
  std::vector<std::string> scrolling;  // the classes of boxes that scroll
  // The charts' interval bars (their lines and caps), and the charts where
  // two of different series stand less than a px apart across.
  std::size_t interval_bars = 0;
  std::vector<std::string> overlapping_bars;
  // Each heat map's chosen setting, "in view" where the page opens with
  // its cell wholly in view, else "out of view".
  std::vector<std::string> chosen_cells;
  // Each chart's sizes of its points' marks, as drawn: "name: 10x10".
  std::vector<std::string> mark_sizes;
  // Each chart's lines by their dashes and marks: "name: none marker-dot |
  // 6px, 4px marker-square".
  std::vector<std::string> line_styles;
  // Each chart's years under its axis, as shown, left to right: "name: 2015
  // 2016 ...".
  std::vector<std::string> year_labels;
  std::size_t keys = 0;        // heat maps' keys
  std::size_t key_scales = 0;  // keys that differ from each other
  // The fills of the first heat map's cells of a rate by the scale (not the
  // settings short of the fewest bets, nor cells without a rate).
  std::size_t heat_fills = 0;
  // The frame's file (folder and name) and its h1, first the page's, then
  // after following each link in turn.
  std::vector<std::string> visited;
  std::string console;  // the console messages of all of it
};

// `page` in `folder` framed `width` px wide. `follow`: CSS selectors of
// links, each clicked on the page the one before led to.
PageView view_in_frame(const TemporaryFolder& folder, const std::string& page,
                       int width, const std::vector<std::string>& follow = {});

// The tests that load pages in headless Chromium: skipped where there is
// none, and under Wine, where it cannot run.
class Browser : public ::testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace zoltea::testing
