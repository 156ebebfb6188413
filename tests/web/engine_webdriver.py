"""What the engines driven through Selenium's WebDriver share: keys by its
actions, tabs by its window handles."""
from selenium.webdriver.common.actions.action_builder import ActionBuilder

from browser import KEYS, Browser


class WebDriverBrowser(Browser):
    def key(self, name, down):
        actions = ActionBuilder(self.driver)
        (actions.key_action.key_down if down else actions.key_action.key_up)(KEYS[name])
        actions.perform()

    def current_tab(self):
        return self.driver.current_window_handle
