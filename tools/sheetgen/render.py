"""Renders SVG documents to PNG files with rsvg-convert (Debian's librsvg2-bin), several at a time."""
import os
import re
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor

RENDERER = "rsvg-convert"


class RenderError(Exception):
    pass


def _render(job):
    svg, path = job
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    try:
        done = subprocess.run([RENDERER, "--format", "png", "--output", temporary], input=svg.encode("utf-8"),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    except OSError as e:
        raise RenderError(f"cannot run {RENDERER}: {e.strerror}") from e
    if done.returncode != 0 or not os.path.isfile(temporary):
        raise RenderError(f"{RENDERER} failed on {path}: {done.stderr.decode('utf-8', 'replace').strip()}")
    os.replace(temporary, path)
    return path


def render_all(jobs):
    """Renders every (svg text, png path) job, as many at once as the machine has cores; each PNG is written
    whole or not at all."""
    if not jobs:
        return []
    if shutil.which(RENDERER) is None:
        raise RenderError(f"{RENDERER} is missing: install the Debian package librsvg2-bin (tools/setup.sh does)")
    workers = max(1, min(len(jobs), os.cpu_count() or 1))
    # The largest textures first, so that the last ones to finish are short.
    ordered = sorted(jobs, key=_pixels, reverse=True)
    with ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(_render, ordered))


def _pixels(job):
    size = _SIZE.search(job[0])
    return int(float(size.group(1)) * float(size.group(2))) if size else 0


_SIZE = re.compile(r'<svg\b[^>]*?width="([\d.]+)" height="([\d.]+)"')
