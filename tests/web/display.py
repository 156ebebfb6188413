"""A virtual X display of its own for the engines that draw in a window."""
import os
import subprocess


class Display:
    """Xvfb on the first free display number, which Xvfb itself picks and reports,
    so engines running side by side never share or race for one."""

    def __init__(self, size=(2400, 2000)):
        read, write = os.pipe()
        self._server = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write), '-screen', '0', '%dx%dx24' % size, '-nolisten', 'tcp'],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b''
        with os.fdopen(read, 'rb') as report:
            while not number.endswith(b'\n'):
                byte = report.read(1)
                if not byte:
                    self._server.kill()
                    raise RuntimeError('Xvfb did not start')
                number += byte
        self.name = ':' + number.decode().strip()

    def close(self):
        self._server.terminate()
        self._server.wait()
