object TEasyHolder
  P = <
    item
      Name = 'bg'
      Desc = 'Background colour '
      Code.Strings = (
        'background-color: |;')
    end
    item
      Name = 'body'
      Desc = 'Body rule '
      Code.Strings = (
        'body {'
        '  |'
        '}')
    end
    item
      Name = 'border'
      Desc = 'Border '
      Code.Strings = (
        'border: 1px solid |;')
    end
    item
      Name = 'class'
      Desc = 'Class rule '
      Code.Strings = (
        '.| {'
        '}')
    end
    item
      Name = 'color'
      Desc = 'Text colour '
      Code.Strings = (
        'color: |;')
    end
    item
      Name = 'font'
      Desc = 'Font family '
      Code.Strings = (
        'font-family: |, sans-serif;')
    end
    item
      Name = 'hover'
      Desc = 'Link hover '
      Code.Strings = (
        'a:hover {'
        '  |'
        '}')
    end
    item
      Name = 'id'
      Desc = 'Id rule '
      Code.Strings = (
        '#| {'
        '}')
    end
    item
      Name = 'margin'
      Desc = 'Margin '
      Code.Strings = (
        'margin: |;')
    end
    item
      Name = 'media'
      Desc = 'Media query '
      Code.Strings = (
        '@media screen and (max-width: |) {'
        '}')
    end
    item
      Name = 'padding'
      Desc = 'Padding '
      Code.Strings = (
        'padding: |;')
    end
    item
      Name = 'size'
      Desc = 'Font size '
      Code.Strings = (
        'font-size: |;')
    end>
end
