#!/usr/bin/python3
# A WebKitGTK browser of the tests' own, for WebKitWebDriver to start and
# drive: a window for each page the driver asks for, writing every console
# message of its pages to standard output, where the tests read them. The
# MiniBrowser writes none under automation, so a page's errors would stay
# unseen. `--preload=FILE` runs FILE in every page before the page's own
# scripts. `--data=FOLDER` keeps the pages' storage, their service workers
# and caches in FOLDER, so that each run starts as a fresh profile does in
# the other engines rather than from the last run's.
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gtk, WebKit2  # noqa: E402

preload = None
data = None
for argument in sys.argv[1:]:
    if argument.startswith("--preload="):
        with open(argument.split("=", 1)[1], encoding="utf-8") as script:
            preload = script.read()
    elif argument.startswith("--data="):
        data = argument.split("=", 1)[1]

context = WebKit2.WebContext(website_data_manager=WebKit2.WebsiteDataManager(
    base_data_directory=data, base_cache_directory=data))
context.set_automation_allowed(True)
windows = []


def new_view(session):
    content = WebKit2.UserContentManager()
    if preload is not None:
        content.add_script(WebKit2.UserScript(
            preload, WebKit2.UserContentInjectedFrames.ALL_FRAMES,
            WebKit2.UserScriptInjectionTime.START, None, None))
    view = WebKit2.WebView(web_context=context, user_content_manager=content,
                           is_controlled_by_automation=True)
    view.get_settings().set_enable_write_console_messages_to_stdout(True)
    window = Gtk.Window()
    window.set_default_size(1024, 768)
    window.add(view)
    window.show_all()
    windows.append(window)
    return view


def automation_started(_context, session):
    info = WebKit2.ApplicationInfo()
    info.set_name("algebra-practice-test-shell")
    info.set_version(1, 0, 0)
    session.set_application_info(info)
    session.connect("create-web-view", new_view)


context.connect("automation-started", automation_started)
Gtk.main()
