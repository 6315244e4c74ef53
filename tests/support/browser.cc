/*
 * Loads a page in headless Chromium and turns what it looks like there into plain values that a
 * test can compare. The path runs from view_in_frame, which writes a wrapper page into the test's
 * temporary folder, through load_in_chromium, which runs the browser on it and catches the DOM and
 * the log, back to view_in_frame, which reads the findings out of the dumped text. The wrapper's
 * script and that reader share only the "what: value" lines, so a new measurement needs both a
 * push in the script and a branch in the reader. The Browser fixture skips its tests where
 * Chromium cannot run.
 */
#include "support/browser.h"

#include <filesystem>

namespace zoltea::testing {

namespace {

// The page of our own that frames the page to look at, measures it as a
// reader would see it, follows the links one after another, and writes
// what it found into its <pre>, a "what: value" line each.
constexpr const char* FRAME_SCRIPT = R"(
var out = [], step = 0, frame = document.getElementById('f');
function text(e) { return (e.textContent || '').replace(/\s+/g, ' ').trim(); }
function measure(d) {
  var w = d.defaultView, page = d.documentElement;
  var body = parseFloat(w.getComputedStyle(d.body).fontSize);
  out.push('fits: ' + (page.scrollWidth <= page.clientWidth ? 'yes' : 'no'));
  d.querySelectorAll('svg text, figcaption, .key-lead, ul.key li, ' +
                     'table.heat td, table.heat th').forEach(function (e) {
    if (e.getClientRects().length === 0) return;  // not shown at this width
    var size = parseFloat(w.getComputedStyle(e).fontSize);
    if (e.getScreenCTM) size *= e.getScreenCTM().a;  // as the SVG draws it
    if (Math.abs(size - body) > 0.25)
      out.push('off-size: ' + text(e).slice(0, 24) + ' ' + size.toFixed(1));
  });
  // A heading on more lines than it has words, a pair on more than one.
  d.querySelectorAll('th, .pair').forEach(function (e) {
    if (e.getClientRects().length === 0) return;
    var range = d.createRange(), tops = {};
    range.selectNodeContents(e);
    Array.prototype.forEach.call(range.getClientRects(), function (r) {
      if (r.width > 0) tops[Math.round(r.top)] = true;
    });
    var words = e.matches('.pair') ? 1 : e.querySelectorAll('wbr').length +
        text(e).split(' ').length;
    if (Object.keys(tops).length > words) out.push('broken: ' + text(e));
  });
  d.querySelectorAll('svg[aria-label]').forEach(function (e) {
    out.push('chart: ' + e.getAttribute('aria-label'));
  });
  d.querySelectorAll('h2, h3').forEach(function (e) {
    out.push('heading: ' + text(e));
  });
  d.querySelectorAll('table').forEach(function (e) {
    out.push('table: ' + e.className);
  });
  d.querySelectorAll('*').forEach(function (e) {
    var overflow = w.getComputedStyle(e).overflowX;
    if ((overflow === 'auto' || overflow === 'scroll') &&
        e.scrollWidth > e.clientWidth + 1)
      out.push('scrolling: ' + e.getAttribute('class'));
  });
  // The interval bars of each chart, each with its stroke's width about
  // it: how many, and those of two series that are not side by side, less
  // than a px apart across, whatever their height.
  d.querySelectorAll('svg[aria-label]').forEach(function (chart) {
    var bars = [];
    chart.querySelectorAll('g.interval').forEach(function (g, series) {
      g.querySelectorAll('line').forEach(function (line) {
        var r = line.getBoundingClientRect(),
            half = parseFloat(w.getComputedStyle(line).strokeWidth) / 2;
        bars.push({series: series, left: r.left - half, right: r.right + half});
      });
    });
    if (bars.length) out.push('bars: ' + bars.length);
    // The sizes of the points' marks to the px, their strokes' width taken
    // in.
    var sizes = {};
    chart.querySelectorAll('.point-mark').forEach(function (m) {
      var r = m.getBoundingClientRect(), style = w.getComputedStyle(m);
      var stroke = style.stroke === 'none' ? 0 : parseFloat(style.strokeWidth);
      sizes[Math.round(r.width + stroke) + 'x' + Math.round(r.height + stroke)] = true;
    });
    if (Object.keys(sizes).length)
      out.push('marks: ' + chart.getAttribute('aria-label') + ': ' +
               Object.keys(sizes).sort().join(' '));
    // Each line's dashes and marks.
    var styles = [];
    chart.querySelectorAll('g.series').forEach(function (g) {
      var line = g.querySelector('polyline'), marks = {};
      g.querySelectorAll('.marker-dot, .marker-square').forEach(function (m) {
        marks[m.getAttribute('class')] = true;
      });
      styles.push(w.getComputedStyle(line).strokeDasharray + ' ' +
                  Object.keys(marks).join(','));
    });
    if (styles.length)
      out.push('lines: ' + chart.getAttribute('aria-label') + ': ' +
               styles.join(' | '));
    // The years shown under the axis, left to right.
    var years = [];
    chart.querySelectorAll('text').forEach(function (label) {
      if (label.getClientRects().length === 0 || !/^\d{4}$/.test(text(label)))
        return;
      years.push({x: label.getBoundingClientRect().left, year: text(label)});
    });
    years.sort(function (a, b) { return a.x - b.x; });
    if (years.length)
      out.push('years: ' + chart.getAttribute('aria-label') + ': ' +
               years.map(function (y) { return y.year; }).join(' '));
    var crossing = bars.some(function (a) {
      return bars.some(function (b) {
        return a.series !== b.series && a.left < b.right + 1 &&
            b.left < a.right + 1;
      });
    });
    if (crossing) out.push('overlap: ' + chart.getAttribute('aria-label'));
  });
  // Each map's chosen setting, and those not wholly in view as the page
  // opens: outside the map's box, or under its row headings.
  d.querySelectorAll('td.chosen').forEach(function (cell) {
    var r = cell.getBoundingClientRect(),
        box = cell.closest('.map').getBoundingClientRect(),
        heading = cell.parentElement.querySelector('th').getBoundingClientRect();
    out.push('chosen: ' + (r.left >= Math.max(box.left, heading.right) - 0.5 &&
                           r.right <= Math.min(box.right, w.innerWidth) + 0.5
                               ? 'in view' : 'out of view'));
  });
  out.push('keys: ' + d.querySelectorAll('ul.key').length);
  var scales = {};
  d.querySelectorAll('ul.key').forEach(function (key) { scales[text(key)] = true; });
  out.push('scales: ' + Object.keys(scales).length);
  var heat = d.querySelector('table.heat'), fills = {};
  if (heat) heat.querySelectorAll('td').forEach(function (c) {
    if (c.classList.contains('few') || c.classList.contains('hn')) return;
    var style = w.getComputedStyle(c);
    fills[style.backgroundColor + ' ' + style.backgroundImage] = true;
  });
  out.push('fills: ' + Object.keys(fills).length);
}
frame.onload = function () {
  var d = frame.contentDocument, h1 = d.querySelector('h1');
  out.push('visited: ' + d.URL.split('#')[0].split('/').slice(-2).join('/') +
           ' ' + (h1 ? text(h1) : ''));
  if (step === 0) measure(d);
  if (step < follow.length) {
    var link = d.querySelector(follow[step++]);
    if (link) { link.click(); return; }
    out.push('no link: ' + follow[step - 1]);
  }
  document.getElementById('out').textContent = out.join('\n');
};
frame.src = page;
)";

// Puts the text in double quotes with a backslash before each quote or backslash, so that a
// selector such as a[href="x"] reaches the script as "a[href=\"x\"]" and does not end the literal
// at its own quote.
std::string js_string(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Undoes the escaping that the DOM dump puts on the text of the <pre>, one kind of reference after
// another over the whole text.
std::string unescaped(std::string text) {
  // "&amp;" has to come last: a page's literal "&lt;" is dumped as "&amp;lt;", and with the
  // ampersand undone first it would go on to become "<".
  const std::pair<const char*, const char*> references[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    // The search goes on one past the character just put in, so an "&" that came out of "&amp;" is
    // not read again: "&amp;amp;" gives "&amp;".
    for (std::size_t at = text.find(reference); at != std::string::npos;
         at = text.find(reference, at + 1)) {
      text.replace(at, std::string(reference).size(), character);
    }
  }
  return text;
}

}  // namespace

// Runs Chromium once on a page of the folder, named relative to it. The result's output is the
// page's DOM and its errors are the browser's log. The caller's flags are added to the fixed ones,
// ahead of the address.
CommandResult load_in_chromium(const TemporaryFolder& folder,
                               const std::string& page,
                               std::vector<std::string> flags) {
  CommandOptions options;
  options.program = CHROMIUM;
  options.host_program = true;
  options.environment = {"HOME=" + folder.file("home")};
  // --dump-dom prints the DOM as the scripts have left it, not the source, which is how the
  // wrapper's findings get out. The log goes to stderr because console_lines looks for the pages'
  // messages there. The profile lies in the test's folder, so loads from one folder share it and
  // those from different folders do not.
  std::vector<std::string> arguments = {
      "--headless",    "--no-sandbox",
      "--disable-gpu", "--enable-logging=stderr",
      "--v=0",         "--user-data-dir=" + folder.file("profile"),
      "--dump-dom"};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  arguments.push_back("file://" + folder.file(page));
  return run_kestramo(arguments, options);
}

// Keeps each console message from ":CONSOLE" to the end of its line, one per line; what the log
// writes before that mark is dropped.
std::string console_lines(const std::string& log) {
  std::string lines;
  std::size_t at = 0;
  while ((at = log.find(":CONSOLE", at)) != std::string::npos) {
    // On a last line without a newline end is npos: substr then takes the rest, and the next find
    // from npos ends the loop.
    const std::size_t end = log.find('\n', at);
    lines += log.substr(at, end - at) + "\n";
    at = end;
  }
  return lines;
}

// Counts overlapping places too, since the search moves on by one character: "aa" is in "aaa"
// twice. An empty part is found at every position and at the end, 4 times in "abc".
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Measures only the page first loaded; the selectors in `follow` are then clicked in turn, each
// looked up on the page the last click led to. Each link must load a new document, because the
// script goes on, and finally writes its findings, only when the frame loads. At a selector that
// matches nothing it stops and writes what it has.
PageView view_in_frame(const TemporaryFolder& folder, const std::string& page,
                       int width, const std::vector<std::string>& follow) {
  std::string links = "[";
  for (const std::string& selector : follow)
    links += (links.size() > 1 ? "," : "") + js_string(selector);
  links += "]";
  // The width in the name keeps the wrappers of one folder apart when a page is viewed at several
  // widths. The wrapper lies beside the page, so `page` resolves as a relative address.
  const std::string frame = "frame-" + std::to_string(width) + ".html";
  // The order matters: the script looks up the frame and the <pre> as it starts, so both stand
  // before it, and `follow` and `page` are set before the code that reads them. The iframe's width
  // is the viewport the framed page lays itself out in.
  write_file(folder.file(frame),
             "<!DOCTYPE html><html><head><title>-</title></head>"
             "<body style=\"margin:0\"><iframe id=\"f\" style=\"width:" +
                 std::to_string(width) +
                 "px;height:900px;border:0\"></iframe><pre id=\"out\"></pre>"
                 "<script>var follow = " +
                 links + ", page = " + js_string(page) + ";" + FRAME_SCRIPT +
                 "</script></body></html>");
  // Chromium treats local files as separate origins, so without the file access flag the script
  // could not read the framed document. The virtual time budget gives the frame and the followed
  // links time to load before the dump. The window is 20 px wider than the frame, 380 for 360, so
  // the frame fits across it.
  const CommandResult loaded = load_in_chromium(
      folder, frame,
      {"--allow-file-access-from-files", "--virtual-time-budget=20000",
       "--window-size=" + std::to_string(width + 20) + ",1000"});
  PageView view;
  // Taken before the output is looked at, so that a load without findings still hands its console
  // messages to the test.
  view.console = console_lines(loaded.errors);
  const std::size_t start = loaded.output.find("<pre id=\"out\">");
  if (start == std::string::npos) return view;
  // 14 is the length of the opening tag searched for above. The cut comes before the unescaping: a
  // "</pre>" in a page's text is still "&lt;/pre&gt;" here and cannot end the findings early.
  const std::string found = unescaped(loaded.output.substr(
      start + 14, loaded.output.find("</pre>", start) - start - 14));
  for (std::size_t at = 0; at < found.size();) {
    std::size_t end = found.find('\n', at);
    if (end == std::string::npos) end = found.size();
    const std::string line = found.substr(at, end - at);
    at = end + 1;
    // Split at the first ": " only, as a value may hold another: "marks: Rate: 8x8" is "marks"
    // with the value "Rate: 8x8".
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    const std::string what = line.substr(0, colon),
                      value = line.substr(colon + 2);
    if (what == "fits") view.fits = value == "yes";
    if (what == "off-size") view.off_size.push_back(value);
    if (what == "broken") view.broken.push_back(value);
    if (what == "chart") view.charts.push_back(value);
    if (what == "heading") view.headings.push_back(value);
    if (what == "table") view.tables.push_back(value);
    if (what == "scrolling") view.scrolling.push_back(value);
    // The script writes this line once per chart that has bars, so the counts are added up: charts
    // of 12 and 8 bars add 20. The other counts come once per view and are simply set.
    if (what == "bars") view.interval_bars += std::stoul(value);
    if (what == "years") view.year_labels.push_back(value);
    if (what == "lines") view.line_styles.push_back(value);
    if (what == "marks") view.mark_sizes.push_back(value);
    if (what == "chosen") view.chosen_cells.push_back(value);
    if (what == "overlap") view.overlapping_bars.push_back(value);
    if (what == "keys") view.keys = std::stoul(value);
    if (what == "scales") view.key_scales = std::stoul(value);
    if (what == "fills") view.heat_fills = std::stoul(value);
    if (what == "visited") view.visited.push_back(value);
    // A missing link goes in the same list as the pages visited, in order, so the list shows after
    // which page the path broke off.
    if (what == "no link") view.visited.push_back("no link " + value);
  }
  return view;
}

// A skip in SetUp keeps the test's body from running, so a machine without the browser reports
// skipped tests, not failed ones.
void Browser::SetUp() {
#ifdef _WIN32
  GTEST_SKIP() << "Chromium cannot run under Wine; the Linux suite loads the "
                  "page";
#else
  if (!std::filesystem::exists(CHROMIUM))
    GTEST_SKIP() << "no " << CHROMIUM << " (scripts/test.sh installs it)";
#endif
}

}  // namespace zoltea::testing
